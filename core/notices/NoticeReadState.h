#pragma once

#include "core/net/RequestService.h"

#include <QStringList>

class ArchivableRecord;

// What the server, the messaging client and the notice store know about read notices: marking
// a whole kind read, deleting one pushed message, and the unread counts behind the badges.
// Main thread only.
class NoticeReadState {
public:
    // Server, messaging client and store: the kind is read.
    static void markKindRead(const QString& kind);
    // The server part: "setpushedmsgstatebytime" from the kind's last-read stamp.
    static void markKindReadOnServer(const QString& kind);
    // Deletes the pushed message with the record's "msg_id" on the server; `success` gets an
    // empty map, as there is nothing in the reply to read. A refusal shows the server's text and
    // gives it to `failure`; a transport failure gives its error text.
    static void deletePushedNotice(const ArchivableRecord& pushedMessage, ReplyHandler success, ErrorHandler failure,
                                   QObject* context = nullptr);
    // The unread counts of the six message-centre kinds, as texts; -1 reads "0".
    static QStringList unreadCountsByKind();
    // Their sum, as text.
    static QString unreadTotal();
    // Start-up: the count of a kind is raised before its notice is stored, so an app ended
    // between the two left a count that no stored notice backs. No kind counts more unread
    // than the store holds.
    static void reconcileUnreadCounts();
};
