#pragma once

#include "core/model/ListedUserModel.h"

#include <QObject>
#include <functional>
#include <memory>

class LoadingButton;

// A follow button of a listed user: the button turns while "attentiondo" runs; once the server
// accepts, the user's follow state becomes the one asked for and `accepted` redraws the list
// (which retitles the button); otherwise the button gets its old title back and a refusal shows
// the server's text.
class ListedUserFollow {
public:
    static void send(const std::shared_ptr<ListedUserModel>& user, bool follow, LoadingButton* button, QObject* context,
                     std::function<void()> accepted);
};
