/*
 * Presents Composer's state to the action bar. Every store signal it watches runs update(), which
 * rebuilds the button list through buttonsNow(). It emits buttonsChanged only when that list
 * differs, and emits changed every time. press() runs an action on a copy of the selected draft,
 * after a double-click guard that compares the buttons shown at each press. Publishing keeps only
 * the draft's id until confirmPublish() looks that id up again.
 */
#include "app/window/actionbarmodel.h"

#include "store/bundleservice.h"
#include "store/composer.h"
#include "store/handoverservice.h"
#include "store/publishing.h"
#include "store/publishservice.h"
#include "store/storecheck.h"
#include "views/components/gestureclock.h"
#include "views/components/storeaccess.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <utility>

namespace {
const char *const orbelsMine = "orbels://mine";

// Without a QGuiApplication, as under a plain QCoreApplication, no style hints exist, so a fixed
// 400 ms stands in for the interval.
int doubleClickMs()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance())
               ? QGuiApplication::styleHints()->mouseDoubleClickInterval()
               : 400;
}
} // namespace

// Delegates to the other constructor with the shared store from StoreAccess.
ActionBarModel::ActionBarModel(QObject *parent) : ActionBarModel(StoreAccess::composer(), parent) {}

ActionBarModel::ActionBarModel(Composer &store, QObject *parent)
    : QObject(parent), store_(store), clock_(GestureClock::system())
{
    for (auto signal : {&Composer::draftsChanged, &Composer::selectedIDChanged, &Composer::statusChanged})
        connect(&store_, signal, this, &ActionBarModel::update);
    connect(&store_, &Composer::targetChanged, this, &ActionBarModel::update);
    connect(&store_, &Composer::busyChanged, this, &ActionBarModel::update);
    connect(&store_, &Composer::doneChanged, this, &ActionBarModel::update);
    // Filled up front so that the first buttonsChanged comes only from a real difference.
    buttons_ = buttonsNow();
}

void ActionBarModel::update()
{
    if (QVariantList now = buttonsNow(); now != buttons_) {
        buttons_ = std::move(now);
        emit buttonsChanged();
    }
    emit changed();
}

std::vector<ActionBarModel::Button> ActionBarModel::buttonsFor(const Draft &draft, bool installed, bool canPublish)
{
    // The checks run in this order, so a rules target gets one button and a plugin two. Any other
    // target, installed and publishable, gets 外す, 入れ直す, 書き出す, Store に出す, 開く; neither installed nor
    // publishable, it gets 入れる, 書き出す, 開く.
    if (draft.target.carriesRules())
        return {{"Orbels で入れる", "sendToOrbels", true}};
    if (draft.target.isPlugin())
        return {{"Zuntrak に入れる", "sendZunt", true}, {"開く", "open"}};
    std::vector<Button> list;
    if (installed)
        list.push_back({"外す", "uninstall"});
    list.push_back({installed ? "入れ直す" : "入れる", "install", true});
    list.push_back({"書き出す", "export"});
    if (canPublish)
        list.push_back({"Store に出す", "publish"});
    list.push_back({"開く", "open"});
    return list;
}

std::string ActionBarModel::publishText(const Draft &draft)
{
    std::string text = draft.name + " · " + std::string(draft.target.title());
    if (draft.beta)
        text += " · ベータ";
    return text;
}

bool ActionBarModel::hasDraft() const { return store_.selected() != nullptr; }

QVariantList ActionBarModel::buttonsNow() const
{
    QVariantList list;
    const Draft *sel = store_.selected();
    if (!sel)
        return list;
    // Only script-extension targets ask the bundle or publishing; for others both flags stay
    // false.
    const bool installed = sel->target.isScriptExtension() && store_.bundle().isInstalled(*sel);
    const bool canPublish = sel->target.isScriptExtension() && Publishing::canPublish();
    for (const Button &b : buttonsFor(*sel, installed, canPublish))
        list.push_back(QVariantMap{{"title", QString::fromStdString(b.title)},
                                   {"action", QString::fromStdString(b.action)},
                                   {"prominent", b.prominent}});
    return list;
}

QString ActionBarModel::status() const
{
    return store_.status() ? QString::fromStdString(*store_.status()) : QString();
}

QString ActionBarModel::picture() const
{
    if (store_.busy())
        return QStringLiteral("loading");
    // A done operation with no status shows no picture.
    if (store_.done() && store_.status())
        return QStringLiteral("done");
    return {};
}

// A status counts as a failure only when no operation is running and none finished.
bool ActionBarModel::failed() const { return store_.status() && !store_.busy() && !store_.done(); }

QStringList ActionBarModel::check() const
{
    QStringList lines;
    if (const Draft *sel = store_.selected())
        for (const std::string &problem : StoreCheck::check(*sel).problems)
            lines.push_back(QString::fromStdString(problem));
    return lines;
}

void ActionBarModel::press(const QString &action)
{
    const Draft *found = store_.selected();
    if (!found)
        return;
    const qint64 now = clock_.nowMs();
    QVariantList shown = buttonsNow();
    // Example with a 400 ms interval: a press at 1000 ms records buttons A, and its install shows
    // buttons B. A press at 1200 ms sees B ≠ A and is dropped without being recorded, so a press
    // at 1500 ms goes through.
    if (lastPress_ && now - lastPress_->at < doubleClickMs() && lastPress_->buttons != shown)
        return;
    // Recorded before the action runs, so the stored buttons are the ones this press was aimed at.
    lastPress_ = Press{now, std::move(shown)};
    const Draft sel = *found; // the operations may change the list
    if (action == QLatin1String("sendToOrbels")) {
        store_.handOvers().sendToOrbels(sel);
    } else if (action == QLatin1String("sendZunt")) {
        store_.handOvers().sendZunt(sel);
    } else if (action == QLatin1String("open")) {
        store_.platform.opener->open(QString::fromLatin1(orbelsMine));
    } else if (action == QLatin1String("install")) {
        store_.bundle().install(sel);
    } else if (action == QLatin1String("uninstall")) {
        store_.bundle().uninstall(sel);
    } else if (action == QLatin1String("export")) {
        store_.bundle().exportZip(sel);
    } else if (action == QLatin1String("publish")) {
        // Only remembers the draft and the message; nothing is published until confirmPublish().
        publishing_ = sel.id;
        publishMessage_ = QString::fromStdString(publishText(sel));
        emit publishAsked();
    }
    // Runs after every press, including unknown action names, so the buttons and status follow
    // what the operation changed.
    update();
}

void ActionBarModel::confirmPublish()
{
    // Clearing the pending id first makes a second confirm do nothing.
    const std::optional<QUuid> id = std::exchange(publishing_, std::nullopt);
    if (!id)
        return;
    // A draft deleted since the press is not found, and nothing is published.
    if (const Draft *found = store_.find(*id))
        store_.publishing().publish(Draft(*found));
}

// Only the pending id is forgotten; publishMessage keeps its last text.
void ActionBarModel::cancelPublish() { publishing_.reset(); }
