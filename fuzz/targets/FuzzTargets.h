#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the fuzzers feed with any bytes at all, and what the ordinary tests replay the inputs
// kept in tests/data/fuzz/<target>/ through. Each target must return, whatever the bytes, and
// aborts only when the code it drives breaks its own promise.
class FuzzTargets {
public:
    // A sandbox in a temporary folder with the notice mac stored, made once; with a GUI
    // application's fonts for a target that lays text out.
    static void prepare(bool laysOutText = false);
    // The notice mac the notice target's payloads are sealed under, stored in user defaults.
    static void storeNoticeMac();

    // The bytes as a reply body, and the same bytes as a reply that decrypted: the request
    // service's decoding and what every screen reads from a reply (status, records, archive).
    static void replyDecoder(const QByteArray& bytes);
    // The bytes as a notice message's "extra" text, and as a payload that decrypted: the
    // notice decoding and the record a notice is stored as.
    static void noticeDecoder(const QByteArray& bytes);
    // The bytes as an archive file, read as the session and the notice store read theirs.
    static void archiveReader(const QByteArray& bytes);

    // The bytes as a reply, read as each list of the feeds, people and Q&A screens reads its
    // records (feed items, topics, channels, people, their videos and answers, questions).
    static void feedRecords(const QByteArray& bytes);
    static void peopleRecords(const QByteArray& bytes);
    static void qaRecords(const QByteArray& bytes);
    // The bytes as the drafts archive, the file of the question being answered, and the notice
    // store's file, read as the app reads each and written back.
    static void draftsArchive(const QByteArray& bytes);
    static void questionFile(const QByteArray& bytes);
    static void noticeStore(const QByteArray& bytes);
    // The bytes as the object store's answer to an upload, as the uploaders read it.
    static void uploadReply(const QByteArray& bytes);
    // The bytes as the settings file, read through the settings store and the home channel
    // list kept in it, and now and then written back.
    static void settingsFile(const QByteArray& bytes);
    // The bytes as a peer's text (read as UTF-8, and as UTF-16 so that lone surrogates come
    // too), as styled markup itself and inside the tags of a notice row.
    static void markupText(const QByteArray& bytes);
    // The bytes as an upload to the dev server's object store, probed as a clip and as a picture.
    static void mediaProbe(const QByteArray& bytes);
    // The first two bytes as a width of 0 to 399 points and a height of 0 to 7 lines, the rest
    // as a text (UTF-8, and UTF-16 so that lone surrogates come too) cut to that box.
    static void cappedText(const QByteArray& bytes);

    // The target of that name ("reply_decoder", "notice_decoder", "archive_reader", and the
    // names of the functions above in lower case with underscores).
    static void run(const QString& target, const QByteArray& bytes);
    static QStringList targets();
};
