#pragma once
// The view model of the target carousel: the selection (a target's index in
// Target order, bound two-way by the window to the store's target), the
// offered targets, the sparkle counter and every move. The QML view only lays
// the cards out with the looks this model computes.

#include "model/target.h"

#include <QEasingCurve>
#include <QVariantList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

class CarouselModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int selected READ selected WRITE setSelected NOTIFY selectedChanged)
    Q_PROPERTY(QVariantList all READ all WRITE setAll NOTIFY allChanged)
    Q_PROPERTY(int count READ count NOTIFY allChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY selectionMoved)
    Q_PROPERTY(int shine READ shine NOTIFY shineChanged)
    Q_PROPERTY(double leftOpacity READ leftOpacity NOTIFY selectionMoved)
    Q_PROPERTY(double rightOpacity READ rightOpacity NOTIFY selectionMoved)
    Q_PROPERTY(QString title READ title NOTIFY selectionMoved)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY selectionMoved)
    Q_PROPERTY(QString glow READ glow NOTIFY selectionMoved)
    Q_PROPERTY(QEasingCurve moveEasing READ moveEasing CONSTANT)
    Q_PROPERTY(int moveDuration READ moveDuration CONSTANT)

public:
    explicit CarouselModel(QObject *parent = nullptr);

    int selected() const { return selected_; }
    void setSelected(int target);
    QVariantList all() const;
    //! Target indexes; anything else in the list is left out.
    void setAll(const QVariantList &targets);
    int count() const { return static_cast<int>(all_.size()); }
    int currentIndex() const;
    int shine() const { return shine_; }
    double leftOpacity() const;
    double rightOpacity() const;
    QString title() const;
    QString subtitle() const;
    QString glow() const;
    QEasingCurve moveEasing() const;
    int moveDuration() const;

    //! Moves the selection by `delta` places. Past either end only the
    //! generic feedback plays; otherwise the selection moves (a move by 0
    //! included), the alignment feedback plays and the sparkle replays.
    Q_INVOKABLE void go(qint64 delta);
    //! A click on card `index`: a move to it, nothing on the selected card.
    Q_INVOKABLE void clickCard(int index);
    //! A click on page dot `index`: a move to it, by 0 on the selected dot.
    Q_INVOKABLE void clickDot(int index);
    //! A swipe reported by the swipe catcher: forward moves on.
    Q_INVOKABLE void swipe(bool forward);
    //! The carousel came on screen: the sparkle plays once.
    Q_INVOKABLE void shown();

    // Card looks for QML bindings; `d` is the card's index minus currentIndex.
    Q_INVOKABLE double cardSize(double stageHeight) const;
    Q_INVOKABLE double step(double cardSize) const;
    Q_INVOKABLE double cardScale(int d) const;
    Q_INVOKABLE double cardOpacity(int d) const;
    Q_INVOKABLE double cardBlur(int d) const;
    //! The offset of a card at `place` (its distance from the selected card,
    //! fractional during a move; see Carousel::offset).
    Q_INVOKABLE double cardOffset(double place, double step) const;
    Q_INVOKABLE int cardZ(int d) const;
    //! The target at `index` of `all`, -1 outside it.
    Q_INVOKABLE int targetAt(int index) const;

signals:
    void selectedChanged();
    void allChanged();
    void selectionMoved();
    void shineChanged();
    //! The user moved to `target`; the owner writes it to the store.
    void chosen(int target);

private:
    Target selectedTarget() const { return Target(static_cast<Target::Value>(selected_)); }

    int selected_ = Target::shoe;
    std::vector<Target> all_;
    int shine_ = 0;
};
