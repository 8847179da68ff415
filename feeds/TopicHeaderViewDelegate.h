#pragma once

// A tap on the sponsor's avatar in the topic page's header.
class TopicHeaderViewDelegate {
public:
    virtual ~TopicHeaderViewDelegate() = default;
    virtual void skipPersonalHomePage() = 0;
};
