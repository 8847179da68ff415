/*
 * Keeps one maker per kind of screen for the whole process and asks it on each request. With no
 * maker set, or when the maker returns null, a plain screen is built instead.
 */
#include "playback/PersonHomePageFactory.h"

#include "core/shell/PlainScreen.h"

namespace {
PersonHomePageFactory::Maker& maker()
{
    // Created on first call, so a maker can be set even during static initialisation.
    static PersonHomePageFactory::Maker current;
    return current;
}

PersonHomePageFactory::PickerMaker& pickerMaker()
{
    static PersonHomePageFactory::PickerMaker current;
    return current;
}
}

void PersonHomePageFactory::setMaker(Maker newMaker)
{
    maker() = std::move(newMaker);
}

ViewController* PersonHomePageFactory::make(const QString& userId, PersonHomePageViewControllerDelegate* delegate)
{
    // Calling an empty std::function throws, hence the test first.
    if (maker())
        if (ViewController* page = maker()(userId, delegate))
            return page;
    auto* page = new PlainScreen(QStringLiteral("个人主页"));
    // The plain screen keeps the id only as a property; the delegate is not used.
    page->setProperty("homePageUserId", userId);
    return page;
}

void PersonHomePageFactory::setPickerMaker(PickerMaker newMaker)
{
    pickerMaker() = std::move(newMaker);
}

ViewController* PersonHomePageFactory::makePicker(FriendPickerViewControllerDelegate* delegate)
{
    FriendPickerSettings settings;
    settings.delegate = delegate;
    return makePicker(settings);
}

ViewController* PersonHomePageFactory::makePicker(const FriendPickerSettings& settings)
{
    if (pickerMaker())
        if (ViewController* picker = pickerMaker()(settings))
            return picker;
    return new PlainScreen(QStringLiteral("选择好友"));
}
