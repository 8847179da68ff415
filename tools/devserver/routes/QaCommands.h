#pragma once

class DevServer;

// The Q&A side of the dev server: the featured and new question lists ("topquestionrecommend",
// "topquestionnew"), the star ranking ("topquestionvip"), one question's detail
// ("getquestioninfo", with "observe_state" per viewer), the orders ("onlookanswer",
// "submitquestiontovip") and their confirmation ("confirmpayment"), from SampleQuestions.
// Their replies carry the one "pay_switch" every reply carries: orders book real prices.
class QaCommands {
public:
    static void install(DevServer& server);
};
