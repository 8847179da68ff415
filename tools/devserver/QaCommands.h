#pragma once

class DevServer;

// The Q&A side of the dev server: the featured and new question lists ("topquestionrecommend",
// "topquestionnew"), the star ranking ("topquestionvip"), one question's detail
// ("getquestioninfo", with "observe_state" per viewer), the orders ("onlookanswer",
// "submitquestiontovip") and their confirmation ("confirmpayment"), from SampleQuestions.
// POST /devserver/pay-switch?value=false makes the replies of these commands carry
// "pay_switch" "false" (any other value puts "true" back).
class QaCommands {
public:
    static void install(DevServer& server);
};
