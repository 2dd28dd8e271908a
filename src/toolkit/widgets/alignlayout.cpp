/*
 * Keeps controls that have an Align value placed inside their parent. setAlign stores the value as
 * a dynamic property and attaches one AlignWatcher to the parent, reusing one found among its
 * children. The watcher filters resize, show and hide events of the parent and of its aligned
 * children, and each such event re-places all of them. Each pass starts from the parent's contents
 * rectangle and cuts one strip off it per control. The m_placing flag keeps any resize raised
 * while placing from starting a nested pass.
 */
#include "toolkit/widgets/alignlayout.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace toolkit {

namespace {

constexpr char kAlign[] = "toolkit_align";

// Watches a parent with aligned controls, and the aligned controls themselves.
class AlignWatcher final : public QObject {
public:
    explicit AlignWatcher(QWidget *parent) : QObject(parent), m_parent(parent)
    {
        setObjectName(QStringLiteral("toolkit_alignWatcher"));
        parent->installEventFilter(this);
    }

    // Reusing the existing watcher keeps a second setAlign from installing a second filter and
    // placing everything twice.
    static AlignWatcher *of(QWidget *parent)
    {
        for (QObject *child : parent->children()) {
            if (auto *watcher = dynamic_cast<AlignWatcher *>(child))
                return watcher;
        }
        return new AlignWatcher(parent);
    }

    void watch(QWidget *control) { control->installEventFilter(this); }

    void place()
    {
        if (m_placing)
            return;
        m_placing = true;
        placeControls();
        m_placing = false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            // A child without an alignment starts no pass, so its own moves and resizes leave the
            // layout alone.
            if (watched == m_parent || (watched->parent() == m_parent &&
                                        alignOf(static_cast<QWidget *>(watched)) != Align::alNone))
                place();
            break;
        default:
            break;
        }
        // Returning false lets the event reach the watched widget as usual.
        return false;
    }

private:
    void placeControls()
    {
        // rest shrinks as each control takes its strip, and the client control gets whatever
        // remains.
        QRect rest = m_parent->contentsRect();
        QList<QWidget *> aligned;
        for (QObject *child : m_parent->children()) {
            auto *control = qobject_cast<QWidget *>(child);
            if (control && !control->isWindow() && !control->isHidden() &&
                alignOf(control) != Align::alNone)
                aligned.append(control);
        }
        // Groups are placed in this fixed order; within a group, controls follow the parent's
        // child order.
        for (const Align align :
             {Align::alTop, Align::alBottom, Align::alLeft, Align::alRight, Align::alClient}) {
            for (QWidget *control : std::as_const(aligned)) {
                if (alignOf(control) == align)
                    placeOne(control, align, rest);
            }
        }
    }

    static void placeOne(QWidget *control, Align align, QRect &rest)
    {
        // Earlier strips can exceed the parent: two 60-high top controls in a 100-high area leave
        // a height of -20, which is clamped to 0 for a left control.
        const int width = qMax(0, rest.width());
        const int height = qMax(0, rest.height());
        switch (align) {
        case Align::alTop: {
            const int h = control->height();
            control->setGeometry(rest.left(), rest.top(), width, h);
            rest.setTop(rest.top() + h);
            break;
        }
        case Align::alBottom: {
            const int h = control->height();
            // QRect's bottom is inclusive: with rest covering rows 0 to 99 and h = 20, the control
            // starts at row 80 and rest ends at row 79.
            control->setGeometry(rest.left(), rest.bottom() + 1 - h, width, h);
            rest.setBottom(rest.bottom() - h);
            break;
        }
        case Align::alLeft: {
            const int w = control->width();
            control->setGeometry(rest.left(), rest.top(), w, height);
            rest.setLeft(rest.left() + w);
            break;
        }
        case Align::alRight: {
            const int w = control->width();
            control->setGeometry(rest.right() + 1 - w, rest.top(), w, height);
            rest.setRight(rest.right() - w);
            break;
        }
        case Align::alClient:
            control->setGeometry(rest.left(), rest.top(), width, height);
            break;
        case Align::alNone:
            break;
        }
    }

    QWidget *m_parent;
    bool m_placing = false;
};

} // namespace

void setAlign(QWidget *control, Align align)
{
    control->setProperty(kAlign, static_cast<int>(align));
    // A window child is not placed inside its parent, so it gets no watcher.
    if (QWidget *parent = control->parentWidget(); parent && !control->isWindow()) {
        AlignWatcher *watcher = AlignWatcher::of(parent);
        watcher->watch(control);
        watcher->place();
    }
}

Align alignOf(const QWidget *control)
{
    // An unset property converts to 0, which is alNone.
    return static_cast<Align>(control->property(kAlign).toInt());
}

// Does nothing for a parent that has no watcher yet, that is, when setAlign was never called for
// one of its children.
void realign(QWidget *parent)
{
    for (QObject *child : parent->children()) {
        if (auto *watcher = dynamic_cast<AlignWatcher *>(child)) {
            watcher->place();
            return;
        }
    }
}

} // namespace toolkit
