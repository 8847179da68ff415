#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

// A list kept in blocks of about a hundred items, with the running sums of the blocks' weights.
// Reading an item or the sum of the items before it, inserting, erasing or changing items all
// cost about a block and a walk over the blocks, whatever the length: lists of rows and
// sections use it to find and move offsets. Sums inside a block are added up when asked, which
// keeps the memory to the items themselves. `Weigh` gives an item's weight; weights add with +
// and start from Sum{}.
template <class T, class Sum = T, class Weigh = std::identity> class BlockList {
public:
    int size() const { return count_; }
    const T& at(int i) const
    {
        const auto [block, local] = locate(i);
        return blocks_[size_t(block)].items[size_t(local)];
    }
    // The sum of the weights of the items before `i` (0 <= i <= size()).
    Sum before(int i) const
    {
        if (i >= count_)
            return blockSum_.back();
        const auto [block, local] = locate(i);
        Sum sum = blockSum_[size_t(block)];
        const auto& items = blocks_[size_t(block)].items;
        for (int at = 0; at < local; ++at)
            sum = sum + Weigh{}(items[size_t(at)]);
        return sum;
    }
    Sum total() const { return blockSum_.back(); }
    // The first item whose running sum up to and with it passes `test` (which fails before
    // some point and passes from there on); size() when none does.
    template <class Test> int firstReaching(Test test) const
    {
        int low = 0;
        int high = int(blocks_.size());
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (test(blockSum_[size_t(middle) + 1]))
                high = middle;
            else
                low = middle + 1;
        }
        if (low == int(blocks_.size()))
            return count_;
        // The block's last item passes.
        Sum sum = blockSum_[size_t(low)];
        const auto& items = blocks_[size_t(low)].items;
        int at = 0;
        for (; at + 1 < int(items.size()); ++at) {
            sum = sum + Weigh{}(items[size_t(at)]);
            if (test(sum))
                break;
        }
        return blockStart_[size_t(low)] + at;
    }

    // Hands the items from `i` on to `next` in order, until it returns false.
    template <class Next> void forEachFrom(int i, Next next) const
    {
        if (i < 0 || i >= count_)
            return;
        auto [block, local] = locate(i);
        for (size_t b = size_t(block); b < blocks_.size(); ++b, local = 0)
            for (size_t at = size_t(local); at < blocks_[b].items.size(); ++at)
                if (!next(blocks_[b].items[at]))
                    return;
    }

    void assign(const std::vector<T>& items)
    {
        clear();
        for (const T& item : items)
            appendUnsummed(item);
        sumAppended();
    }

    // Building a long list item by item, without a copy of it in between: appendUnsummed()
    // each item, then sumAppended() once before anything is read.
    BlockList() = default;
    BlockList(const BlockList&) = delete;
    BlockList& operator=(const BlockList&) = delete;
    ~BlockList() { clear(); }

    void clear()
    {
        for (Block& block : blocks_)
            recycle(std::move(block.items));
        blocks_.clear();
        restack(0);
    }
    [[gnu::always_inline]] void appendUnsummed(const T& item)
    {
        if (blocks_.empty() || blocks_.back().items.size() >= blockSize) [[unlikely]]
            startBlock();
        blocks_.back().items.push_back(item);
    }
    // Appends `count` items, each filled in place by fill(item, index from 0), and sums them.
    // A long list is built a block at a time, without a copy of each item on the way.
    template <class Fill> void appendEach(int count, Fill fill)
    {
        for (int done = 0; done < count;) {
            if (blocks_.empty() || blocks_.back().items.size() >= blockSize)
                startBlock();
            std::vector<T>& items = blocks_.back().items;
            const size_t from = items.size();
            const size_t taken = std::min(blockSize - from, size_t(count - done));
            items.resize(from + taken);
            T* item = items.data() + from;
            for (size_t i = 0; i < taken; ++i)
                fill(item[i], done + int(i));
            done += int(taken);
        }
        sumAppended();
    }
    void sumAppended()
    {
        if (!blocks_.empty())
            sumUp(blocks_.back());
        restack(unsummed_);
    }

    void insert(int at, const std::vector<T>& items)
    {
        if (items.empty())
            return;
        if (blocks_.empty())
            return assign(items);
        auto [block, local] =
            at >= count_ ? std::pair<int, int>(int(blocks_.size()) - 1, blocks_.back().size()) : locate(at);
        auto& target = blocks_[size_t(block)].items;
        target.insert(target.begin() + local, items.begin(), items.end());
        splitIfLarge(block);
        restack(block);
    }

    void erase(int at, int count)
    {
        count = std::min(count, count_ - at);
        if (at < 0 || count <= 0)
            return;
        auto [block, local] = locate(at);
        const int first = block;
        while (count > 0) {
            auto& items = blocks_[size_t(block)].items;
            const int taken = std::min(count, int(items.size()) - local);
            items.erase(items.begin() + local, items.begin() + local + taken);
            count -= taken;
            local = 0;
            if (items.empty()) {
                blocks_.erase(blocks_.begin() + block);
            } else {
                sumUp(blocks_[size_t(block)]);
                ++block;
            }
        }
        mergeIfSmall(std::min(first, int(blocks_.size()) - 1));
        restack(std::max(0, first - 1));
    }

    void set(int i, const T& item)
    {
        const auto [block, local] = locate(i);
        blocks_[size_t(block)].items[size_t(local)] = item;
        sumUp(blocks_[size_t(block)]);
        restack(block);
    }

private:
    static constexpr size_t blockSize = 128;
    struct Block {
        std::vector<T> items;
        Sum total{};
        int size() const { return int(items.size()); }
    };

    // Blocks of lists that were cleared or went away, kept for the next list built on this
    // thread: a list rebuilt again and again reuses memory that is still in the cache.
    static std::vector<std::vector<T>>& spare()
    {
        thread_local std::vector<std::vector<T>> buffers;
        return buffers;
    }
    static void recycle(std::vector<T>&& items)
    {
        constexpr size_t kept = 1024;
        if (items.capacity() < blockSize || spare().size() >= kept)
            return;
        items.clear();
        spare().push_back(std::move(items));
    }
    static std::vector<T> reused()
    {
        if (spare().empty()) {
            std::vector<T> items;
            items.reserve(blockSize);
            return items;
        }
        std::vector<T> items = std::move(spare().back());
        spare().pop_back();
        return items;
    }

    // Kept out of appendUnsummed(), which long lists call once an item. The full block is
    // summed now, while its items are still in the cache: only the last one is left for
    // sumAppended().
    [[gnu::noinline]] void startBlock()
    {
        if (!blocks_.empty())
            sumUp(blocks_.back());
        blocks_.push_back({reused(), Sum{}});
    }

    // The block holding item i and its place there.
    std::pair<int, int> locate(int i) const
    {
        const auto starts = blockStart_.begin() + 1;
        const int block = int(std::upper_bound(starts, blockStart_.end(), i) - starts);
        return {block, i - blockStart_[size_t(block)]};
    }

    static void sumUp(Block& block)
    {
        Sum sum{};
        for (const T& item : block.items)
            sum = sum + Weigh{}(item);
        block.total = sum;
    }

    void splitIfLarge(int block)
    {
        Block& large = blocks_[size_t(block)];
        if (large.items.size() <= 2 * blockSize) {
            sumUp(large);
            return;
        }
        std::vector<T> items = std::move(large.items);
        blocks_.erase(blocks_.begin() + block);
        std::vector<Block> parts;
        for (size_t at = 0; at < items.size(); at += blockSize) {
            Block part;
            part.items.assign(items.begin() + std::ptrdiff_t(at),
                              items.begin() + std::ptrdiff_t(std::min(items.size(), at + blockSize)));
            sumUp(part);
            parts.push_back(std::move(part));
        }
        blocks_.insert(blocks_.begin() + block, std::make_move_iterator(parts.begin()),
                       std::make_move_iterator(parts.end()));
    }

    // Erasing leaves small blocks behind; one joins the next so that blocks stay few.
    void mergeIfSmall(int block)
    {
        if (block < 0 || size_t(block) + 1 >= blocks_.size() || blocks_[size_t(block)].items.size() >= blockSize / 4)
            return;
        auto& items = blocks_[size_t(block)].items;
        auto& next = blocks_[size_t(block) + 1].items;
        items.insert(items.end(), next.begin(), next.end());
        blocks_.erase(blocks_.begin() + block + 1);
        splitIfLarge(block);
    }

    // The running sums over the blocks from `block` on.
    void restack(int block)
    {
        blockSum_.resize(blocks_.size() + 1);
        blockStart_.resize(blocks_.size() + 1);
        for (size_t b = size_t(std::max(0, block)); b < blocks_.size(); ++b) {
            blockSum_[b + 1] = blockSum_[b] + blocks_[b].total;
            blockStart_[b + 1] = blockStart_[b] + blocks_[b].size();
        }
        count_ = blockStart_.back();
        // Only the last block can take appended items before the next sum.
        unsummed_ = std::max(0, int(blocks_.size()) - 1);
    }

    std::vector<Block> blocks_;
    std::vector<Sum> blockSum_{Sum{}};  // one more than the blocks
    std::vector<int> blockStart_{0};
    int count_ = 0;
    int unsummed_ = 0;  // the first block that appendUnsummed() may have changed
};

// For lists whose items carry no weight: only their places count.
struct NoWeight {
    NoWeight operator+(NoWeight) const { return {}; }
};
struct Unweighed {
    template <class T> NoWeight operator()(const T&) const { return {}; }
};
template <class T> using PlainBlockList = BlockList<T, NoWeight, Unweighed>;
