#pragma once

#include "core/model/ArchivableRecord.h"

#include <memory>

// One user as the discover rankings and the user search list them, filled by key from one
// entry of "page_result" and never stored. Only the follow state changes after filling.
class ListedUserModel : public ArchivableRecord {
public:
    // clang-format off
#define LISTED_USER_FIELDS(F)                                                                      \
    F(user_name) F(user_type) F(portrait_uri) F(user_id) F(attention_state) F(fans_count)          \
    F(hot_count) F(user_note) F(answer_droit) F(user_gender) F(play_count)
    LUMEKO_RECORD_FIELDS(LISTED_USER_FIELDS)
#undef LISTED_USER_FIELDS

    // "attention_state": exactly "true" followed, exactly "false" not; anything else is unknown.
    bool isFollowed() const { return attention_state.isTrue(); }
    bool isUnfollowed() const { return attention_state.isFalse(); }
    // A follow change the server accepted, written back as it would send it.
    void setFollowed(bool followed) { attention_state = RecordValue::flag(followed); }
    // "user_gender" "1" is a man; anything else a woman.
    bool isMale() const { return user_gender == QStringLiteral("1"); }
    // "answer_droit" "1": the person answers paid questions.
    bool answersQuestions() const { return answer_droit == QStringLiteral("1"); }
    // clang-format on

    // A star has a user type of 11 or more; a text that is no number counts as 0.
    bool isStar() const
    {
        return user_type.integerValue() >= 11;
    }
    // "true" becomes "false"; anything else becomes "true".
    void flipAttention()
    {
        setFollowed(!isFollowed());
    }
};

using ListedUsers = QList<std::shared_ptr<ListedUserModel>>;
