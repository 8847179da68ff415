/*
 * Serves home pages and friend pickers from two replaceable, process-wide makers. The make calls
 * fall back to a plain screen when a maker is unset or returns null.
 */
#include "playback/PersonHomepageFactory.h"

#include "core/shell/PlainScreen.h"

namespace {
PersonHomepageFactory::Maker& maker()
{
    static PersonHomepageFactory::Maker current;
    return current;
}

PersonHomepageFactory::PickerMaker& pickerMaker()
{
    static PersonHomepageFactory::PickerMaker current;
    return current;
}
}

void PersonHomepageFactory::setMaker(Maker newMaker)
{
    // Replaces the earlier maker; an empty one brings the plain screen back.
    maker() = std::move(newMaker);
}

ViewController* PersonHomepageFactory::make(const QString& userId, PersonHomepageViewControllerdelegate* delegate)
{
    if (maker())
        if (ViewController* page = maker()(userId, delegate))
            return page;
    auto* page = new PlainScreen(QStringLiteral("个人主页"));
    page->setProperty("homePageUserId", userId);
    return page;
}

void PersonHomepageFactory::setPickerMaker(PickerMaker newMaker)
{
    pickerMaker() = std::move(newMaker);
}

ViewController* PersonHomepageFactory::makePicker(iscomOrignFriendDelegate* delegate)
{
    // The inner test catches a maker that declines by returning null, which leads to the same
    // plain screen as having no maker.
    if (pickerMaker())
        if (ViewController* picker = pickerMaker()(delegate))
            return picker;
    return new PlainScreen(QStringLiteral("选择好友"));
}
