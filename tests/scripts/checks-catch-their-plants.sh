#!/usr/bin/env bash
# The name, flag and eliding checks catch what they claim: each fault of the table, planted alone in a
# small tree of its own with a copy of the check, fails the check, which names the planted
# line; each sound line beside it passes. Everything stays in a temporary folder.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null
mkdir -p "$HOME"

passed=0
failed=0
rows=0
# row CHECK WANTED FILE LINE: plants LINE as FILE, alone in a tree that holds a copy of the
# check, and runs the check there; WANTED is "caught" (the check fails naming FILE) or "passes".
row() {
    local check="$1" wanted="$2" file="$3" line="$4"
    rows=$((rows + 1))
    local tree="$work/$check"
    if [ ! -d "$tree" ]; then
        mkdir -p "$tree/scripts"
        cp "$ROOT/scripts/$check" "$tree/scripts/"
        git -C "$tree" init -q
    fi
    # The last row's plant goes.
    find "$tree" -mindepth 1 -maxdepth 1 ! -name scripts ! -name .git -exec rm -rf {} +
    mkdir -p "$tree/$(dirname "$file")"
    printf '%s\n' "$line" >"$tree/$file"
    git -C "$tree" add -A
    local said status=0
    said=$("$tree/scripts/$check" 2>&1) || status=$?
    if [ "$wanted" = caught ] && [ "$status" -ne 0 ] && grep -qF -- "$file" <<<"$said"; then
        passed=$((passed + 1))
    elif [ "$wanted" = passes ] && [ "$status" -eq 0 ]; then
        passed=$((passed + 1))
    else
        echo "FAIL: $check on $file ($line): wanted it $wanted; it said (status $status): $said"
        failed=$((failed + 1))
    fi
}

# A flag handed on as text, in every form the wire gives it.
row check-flags caught people/FollowState.cpp '    record.attention_state = followed ? "true" : "false";'
row check-flags caught qa/WatchState.cpp '    answer.setPaySwitch(QStringLiteral("false"));'
row check-flags caught feeds/LikeState.cpp '    return liked ? "YES" : "NO";'
row check-flags caught playback/GiftState.cpp '    gift.sent = sent ? QLatin1String("1") : QLatin1String("0");'
# The command classes write the wire's text; everyone may read a text.
row check-flags passes core/net/FollowCommands.cpp '    info.insert("action_mark", follow ? "true" : "false");'
row check-flags passes people/FollowRead.cpp '    return record.attention_state == QLatin1String("true");'
row check-flags passes people/Count.cpp '    label->setText(count.isEmpty() ? "0" : count);'

# Shorthand and misspellings in identifiers, object names and file names. The misspelt person
# page is built from parts, so no search of the tree finds it here.
person="Per"
person+="osnPage"
row check-names caught people/HeaderButtons.cpp '    QPushButton* attenBtn = new QPushButton(this);'
row check-names caught core/NoticeIntake.h '    void recieveNotice(const QString& kind);'
row check-names caught people/HeaderLabels.cpp "    name_ = Look::label(this, \"${person}NameLabel\", QRectF(90, 30, 0, 18), Look::darkGrey, 16);"
row check-names caught people/HeaderPicture.cpp "    zodiac_ = Look::picture(this, \"${person}ZodiacPicture\", QRect(0, 31, 15, 15));"
row check-names caught shared/RowBadge.cpp '    badge_ = PictureLabel::make(this, "vedioBadge", QRect(0, 9, 12, 12), "badge.svg");'
row check-names caught people/HeaderObject.cpp '    button->setObjectName(QStringLiteral("attenBtn"));'
row check-names caught tests/people/HeaderTest.cpp '    QVERIFY(page->findChild<QLabel*>("recieveLabel"));'
row check-names caught people/HeaderRow.ui '  <widget class="QLabel" name="recieveLabel"/>'
row check-names caught people/VedioRow.h '#pragma once'
row check-names caught qa/AskView.cpp '    QPushButton* jiaMiBtn = new QPushButton(this);'
row check-names caught feeds/HomeBackdrop.cpp '    back->setObjectName("backGroudImage");'
row check-names caught qa/WatchCount.cpp '    count_ = Look::label(this, "haveWachNum", QRectF(), Look::darkGrey, 12);'
row check-names caught people/MineAvatar.cpp '    avatar_ = Look::picture(this, "headerImgVIew", QRect(15, 13, 60, 60));'
# The server's texts stay as it sends them; right words pass.
row check-names passes people/NoticeKindsRead.cpp '    return kind == "RefreshDiviceQusetionList" || kind == "pmsgrecivevedio";'
row check-names passes people/FollowLabel.cpp '    follow_ = Look::label(this, "attentionLabel", QRectF(0, 0, 40, 14), Look::slate, 12);'
row check-names passes tests/people/NicknameTest.cpp '    void theNicknameDialogCutsAtTenWithoutSplittingACharacter();'

# A text cut by Qt itself, which reads U+009C as a split between variants; the one helper passes.
row check-eliding caught feeds/NameRow.cpp '    name_->setText(name_->fontMetrics().elidedText(name, Qt::ElideRight, 80));'
row check-eliding caught platform/ui/TitleBar.cpp '    const QString shown = QFontMetricsF(font).elidedText (title, Qt::ElideRight, width);'
row check-eliding passes feeds/NameRow.cpp '    name_->setText(TextWrap::elided(name_->fontMetrics(), name, 80));'
row check-eliding passes tests/feeds/NameRowTest.cpp '    QCOMPARE(label->text(), label->fontMetrics().elidedText(name, Qt::ElideRight, 80));'

echo "$passed passed, $failed failed"
[ "$failed" = 0 ]
