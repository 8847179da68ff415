/*
 * Checks the structure of a binary property list without building any of its objects.
 * Layout::read() takes the sizes and positions from the trailer, then visits each object through
 * the offset table and records where its references lie. Layout::depth() follows those references
 * from the top object to measure nesting and find loops. It relies on read() having succeeded,
 * because it uses offsets and references without checking them again.
 */
#include "platform/foundation/BinaryPlistCheck.h"

#include <optional>
#include <vector>

namespace {
constexpr quint64 headerSize = 8;
constexpr quint64 trailerSize = 32;

enum Kind : uchar {
    asciiText = 0x5,
    utf16Text = 0x6,
    utf8Text = 0x7,
    array = 0xA,
    orderedSet = 0xB,
    set = 0xC,
    dict = 0xD
};

// Where an object's references start and how many there are (none for a leaf).
struct Object {
    quint64 refs = 0;
    quint64 refCount = 0;
};

// The objects of a file, every offset and reference checked to lie inside the object area.
class Layout {
public:
    // Keeps a pointer into `bytes` without copying, so the array must outlive this object.
    explicit Layout(const QByteArray& bytes)
        : data_(reinterpret_cast<const uchar*>(bytes.constData())), size_(quint64(bytes.size()))
    {
    }

    bool read()
    {
        if (size_ < headerSize + trailerSize
            || QByteArray::fromRawData(reinterpret_cast<const char*>(data_), 8) != "bplist00")
            return false;
        const quint64 trailer = size_ - trailerSize;
        const int offsetSize = data_[trailer + 6];
        refSize_ = data_[trailer + 7];
        const quint64 count = bigEndian(trailer + 8, 8);
        top_ = bigEndian(trailer + 16, 8);
        end_ = bigEndian(trailer + 24, 8);
        // The order matters: offsetSize is known to be at least 1 before it divides. Dividing the
        // room instead of multiplying the count cannot overflow, and it bounds the resize below:
        // 100 bytes of 2-byte offsets allow at most 50 objects.
        if (offsetSize < 1 || offsetSize > 8 || refSize_ < 1 || refSize_ > 8 || count == 0 || top_ >= count
            || end_ < headerSize || end_ > trailer || count > (trailer - end_) / quint64(offsetSize))
            return false;
        // Sized before the loop because readObject() compares references with objects_.size().
        objects_.resize(count);
        for (quint64 i = 0; i < count; ++i)
            if (!readObject(bigEndian(end_ + i * quint64(offsetSize), offsetSize), objects_[i]))
                return false;
        return true;
    }

    // The most containers on one path down from the top object; nothing when a path loops.
    std::optional<int> depth() const
    {
        enum : uchar { unseen, open, done };
        std::vector<uchar> state(objects_.size(), unseen);
        // While an object is open: the deepest of its children so far; once done: its own depth.
        std::vector<int> depths(objects_.size(), 0);
        struct Step {
            quint64 object;
            quint64 next;
        };
        // The path is kept in a vector instead of by recursion, so deep nesting in the input
        // cannot exhaust the call stack.
        std::vector<Step> path{{top_, 0}};
        state[top_] = open;
        while (!path.empty()) {
            Step& step = path.back();
            const Object& object = objects_[step.object];
            if (step.next < object.refCount) {
                const quint64 child = bigEndian(object.refs + step.next++ * quint64(refSize_), refSize_);
                // An open object is still on the current path, so meeting it again means it
                // contains itself.
                if (state[child] == open)
                    return std::nullopt;
                // An object shared by several parents is walked once and its depth reused, which
                // keeps the work in proportion to the number of references.
                if (state[child] == done) {
                    depths[step.object] = std::max(depths[step.object], depths[child]);
                } else {
                    state[child] = open;
                    path.push_back({child, 0});
                }
                continue;
            }
            // Copied because pop_back() ends the life of `step`.
            const quint64 finished = step.object;
            state[finished] = done;
            // Leaves and empty containers count 0: a dictionary holding an array of texts gives 0
            // for a text, 1 for the array and 2 for the dictionary.
            depths[finished] += object.refCount > 0 ? 1 : 0;
            path.pop_back();
            if (!path.empty())
                depths[path.back().object] = std::max(depths[path.back().object], depths[finished]);
        }
        return depths[top_];
    }

private:
    // The caller must have checked that `width` bytes, at most 8, lie inside the data. The bytes
    // 01 2C give 300.
    quint64 bigEndian(quint64 at, int width) const
    {
        quint64 value = 0;
        for (int i = 0; i < width; ++i)
            value = (value << 8) | data_[at + quint64(i)];
        return value;
    }

    // The length of a sized object at `at` (marker in place) and where its contents start.
    bool sized(quint64 at, quint64& length, quint64& contents) const
    {
        // A low half of 15 means that the length follows as an integer object. For AF 10 14 the
        // width is 1 byte, the length 20, and the contents start at `at` + 3.
        length = data_[at] & 0x0F;
        contents = at + 1;
        if (length != 0x0F)
            return true;
        if (contents >= end_ || (data_[contents] & 0xF0) != 0x10)
            return false;
        const int width = 1 << (data_[contents] & 0x0F);
        if (width > 8 || contents + 1 + quint64(width) > end_)
            return false;
        length = bigEndian(contents + 1, width);
        contents += 1 + quint64(width);
        return true;
    }

    bool readObject(quint64 at, Object& object) const
    {
        if (at < headerSize || at >= end_)
            return false;
        const uchar kind = data_[at] >> 4;
        // Other kinds keep zero references, so depth() treats them as leaves.
        if (kind != asciiText && kind != utf16Text && kind != utf8Text && kind != array && kind != orderedSet
            && kind != set && kind != dict)
            return true;
        quint64 length = 0;
        quint64 contents = 0;
        if (!sized(at, length, contents))
            return false;
        const quint64 room = end_ - contents;
        // The length counts 16-bit units, so the room is halved.
        if (kind == utf16Text)
            return length <= room / 2 && !holdsZeroUnit(contents, length);
        if (kind == asciiText || kind == utf8Text)
            return length <= room && !holdsZeroByte(contents, length);
        object.refCount = kind == dict ? length * 2 : length;
        object.refs = contents;
        // A dictionary has a key and a value reference per entry: 3 entries with 2-byte references
        // need 12 bytes, and 12 / 2 / 2 = 3 just fits. This must pass before the loop below reads
        // them.
        if (length > room / quint64(refSize_) / (kind == dict ? 2 : 1))
            return false;
        for (quint64 i = 0; i < object.refCount; ++i)
            if (bigEndian(contents + i * quint64(refSize_), refSize_) >= objects_.size())
                return false;
        return true;
    }

    bool holdsZeroByte(quint64 at, quint64 length) const
    {
        for (quint64 i = 0; i < length; ++i)
            if (data_[at + i] == 0)
                return true;
        return false;
    }

    bool holdsZeroUnit(quint64 at, quint64 units) const
    {
        // Only a whole unit of zero counts: 41 00 00 42 passes, as its zero bytes belong to
        // different units.
        for (quint64 i = 0; i < units; ++i)
            if (data_[at + 2 * i] == 0 && data_[at + 2 * i + 1] == 0)
                return true;
        return false;
    }

    const uchar* data_;
    quint64 size_;
    int refSize_ = 0;
    quint64 top_ = 0;
    quint64 end_ = 0;
    std::vector<Object> objects_;
};
}

bool BinaryPlistCheck::isSafeToParse(const QByteArray& bytes)
{
    Layout layout(bytes);
    if (!layout.read())
        return false;
    const auto depth = layout.depth();
    // A loop has no depth and is refused just like nesting that goes too deep.
    return depth && *depth <= maxDepth;
}
