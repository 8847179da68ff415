#pragma once

#include "core/model/ArchivableRecord.h"
#include "core/model/PushedNoticeContentModel.h"

#include <QList>
#include <memory>

// One notice as the server lists it: its id (sent back to delete it), state, Base64 content and
// send time in milliseconds (the lists' paging cursor). The lists decode the content once, when
// the page is read: a system notice's text, or the content record of every other kind.
class PushedNoticeModel : public ArchivableRecord {
public:
#define PUSHED_NOTICE_FIELDS(F) F(msg_id) F(msg_state) F(msg_content) F(send_time) F(get_time) F(attention_state)
    LUMEKO_RECORD_FIELDS(PUSHED_NOTICE_FIELDS)
#undef PUSHED_NOTICE_FIELDS

    // A system notice's text.
    QString messageText;
    // The decoded content of the other kinds; never null once listed.
    std::shared_ptr<PushedNoticeContentModel> msgModel = std::make_shared<PushedNoticeContentModel>();
};

using PushedNoticePage = QList<std::shared_ptr<PushedNoticeModel>>;
