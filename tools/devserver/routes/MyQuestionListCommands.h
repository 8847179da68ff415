#pragma once

class DevServer;

// The signed-in user's own Q&A side of the dev server: the questions put to a star
// ("getquestionfromuser", empty for users without the answer right), the user's own questions
// ("getquestiontovip") and the answers the user paid to watch ("getquestionbywatched"), all
// read from the server's one set of questions; the earnings
// ("usermoneybalance"), and the WeChat payout binding ("bindingwechat", then
// "validateauthorization" says "1" for that user).
class MyQuestionListCommands {
public:
    static void install(DevServer& server);
};
