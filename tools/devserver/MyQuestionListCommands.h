#pragma once

class DevServer;

// The signed-in user's own Q&A side of the dev server: the questions put to a star
// ("getquestionfromuser", empty for users without the answer right), the user's own questions
// ("getquestiontovip") and the answers the user watched ("getquestionbywatched"), in every
// state and asked at times relative to now so deadlines show; the earnings
// ("usermoneybalance"), and the WeChat payout binding ("bindingwechat", then
// "validateauthorization" says "1" for that user).
class MyQuestionListCommands {
public:
    static constexpr int askedOfMeCount = 25;
    static constexpr int myQuestionCount = 8;
    static constexpr int watchedCount = 12;

    static void install(DevServer& server);
};
