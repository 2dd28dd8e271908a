/*
 * Builds a window's contents from a parsed form. A registry maps form class names to factories,
 * and Reader walks the FormNode tree depth-first: it creates each child through its factory,
 * parents it, and records it in creation order. A property goes first to the object's Qt property
 * and otherwise to the standard table. Once the whole tree exists, references are resolved and
 * controls are finished, aligned, tab-ordered and named. Only then do Components leave their
 * loading state and run Loaded, and a Form runs DoCreate.
 */
#include "toolkit/forms/formreader.h"

#include "toolkit/core/error.h"
#include "toolkit/forms/accessiblenames.h"
#include "toolkit/forms/formreader_p.h"
#include "toolkit/forms/formstore.h"
#include "toolkit/forms/formtext.h"
#include "toolkit/widgets/alignlayout.h"
#include "toolkit/widgets/form.h"

#include <QFile>
#include <QHash>
#include <QScopeGuard>
#include <QWidget>
#include <algorithm>

namespace toolkit {

namespace {

QHash<QByteArray, ClassFactory> &registry()
{
    // Built on first use from the standard classes, so a later registerClass adds to or replaces
    // entries in this same table.
    static QHash<QByteArray, ClassFactory> classes = formreading::standardClasses();
    return classes;
}

QByteArray unqualified(const char *className)
{
    const QByteArray name(className);
    // Keeps what follows the last "::": "app::MainWindow" gives "MainWindow", and a name without
    // colons is returned whole.
    const qsizetype colons = name.lastIndexOf("::");
    return colons < 0 ? name : name.mid(colons + 2);
}

class Reader {
public:
    explicit Reader(QWidget *root) { m_context.root = root; }

    void read(const FormNode &form)
    {
        QWidget *root = m_context.root;
        const QByteArray own = root->metaObject()->className();
        // The root's class may be written with or without its namespace, or as any registered
        // name; otherwise nothing is created or changed.
        if (form.className != own && form.className != unqualified(own.constData()) &&
            !isClassRegistered(form.className)) {
            throw Error(QStringLiteral("Formulář popisuje třídu %1, okno je třídy %2.")
                            .arg(QString::fromLatin1(form.className), QString::fromLatin1(own)));
        }
        formreading::setFormLoading(root, true);
        // A form that fails half-way must not leave its controls waiting for Loaded forever.
        auto abandon = qScopeGuard([this, root] {
            formreading::setFormLoading(root, false);
            for (QObject *object : std::as_const(m_created)) {
                if (auto *component = dynamic_cast<Component *>(object))
                    component->setLoading(false);
            }
        });
        // The root is adopted first, so it gets creation index 0 and heads m_created.
        adopt(root, form);
        readObject(root, root, form);
        // References can be pointed only once every object of the form exists, hence after the
        // whole tree is read.
        formreading::resolveReferences(m_context);
        formreading::finishStandardControls(m_created);
        placeAlignedControls();
        orderTabs();
        formreading::nameControlsByLabels(root, m_created);
        // On success the guard must not run, because the same steps follow here and are then
        // followed by Loaded, which the guard never calls.
        abandon.dismiss();
        formreading::setFormLoading(root, false);
        for (QObject *object : std::as_const(m_created)) {
            if (auto *component = dynamic_cast<Component *>(object)) {
                component->setLoading(false);
                component->Loaded();
            }
        }
        if (auto *form = dynamic_cast<Form *>(root))
            form->DoCreate();
    }

private:
    void adopt(QObject *object, const FormNode &node)
    {
        object->setObjectName(node.name);
        formstore::setClassName(object, node.className);
        formstore::setCreationIndex(object, static_cast<int>(m_created.size()));
        m_created.append(object);
        if (auto *component = dynamic_cast<Component *>(object))
            component->setLoading(true);
    }

    void readObject(QObject *object, QWidget *container, const FormNode &node)
    {
        // All properties of a node are set before any of its children is created, in the order
        // written.
        for (const FormProperty &property : node.properties)
            setProperty(object, property);
        // The children of a control go into it; those of a non-widget into its container.
        QWidget *inner = object->isWidgetType() ? static_cast<QWidget *>(object) : container;
        for (const FormNode &child : node.children)
            readObject(create(inner, child), inner, child);
    }

    QObject *create(QWidget *container, const FormNode &node)
    {
        const auto factory = registry().constFind(node.className);
        if (factory == registry().constEnd()) {
            fail(node.line, QStringLiteral("Neznámá třída %1 objektu %2.")
                                .arg(QString::fromLatin1(node.className), node.name));
        }
        QObject *object = (*factory)(container);
        if (!object)
            fail(node.line, QStringLiteral("Objekt %1 třídy %2 nelze vytvořit.")
                                .arg(node.name, QString::fromLatin1(node.className)));
        // A non-widget is owned by the root; a widget the factory did not place in the container
        // is moved there.
        if (!object->isWidgetType())
            object->setParent(m_context.root);
        else if (static_cast<QWidget *>(object)->parentWidget() != container)
            static_cast<QWidget *>(object)->setParent(container);
        // Adopted after parenting, so its creation index is its position in m_created, which is
        // preorder: a parent always precedes its children.
        adopt(object, node);
        return object;
    }

    void setProperty(QObject *object, const FormProperty &property)
    {
        try {
            // The object's own Qt property wins over a same-named entry of the standard table; an
            // Error from either is rethrown with the form line and the object's description.
            if (formreading::setQtProperty(object, property.name, property.value, m_context))
                return;
            if (formreading::setStandardProperty(object, property.name, property.value, m_context))
                return;
        } catch (const Error &error) {
            fail(property.line, QStringLiteral("%1: %2").arg(formreading::describeObject(object),
                                                             error.message()));
        }
        fail(property.line,
             QStringLiteral("Objekt %1 nemá vlastnost %2.")
                 .arg(formreading::describeObject(object), QString::fromLatin1(property.name)));
    }

    [[noreturn]] static void fail(int line, const QString &what)
    {
        throw Error(QStringLiteral("Chyba ve formuláři na řádku %1: %2").arg(line).arg(what));
    }

    // Parents before their children, so each is placed in its parent's final size.
    void placeAlignedControls()
    {
        for (QObject *object : std::as_const(m_created)) {
            if (auto *widget = qobject_cast<QWidget *>(object))
                realign(widget);
        }
    }

    // Each container's controls by their TabOrder, and the controls inside a container
    // right after it.
    void orderTabs()
    {
        QList<QWidget *> chain;
        collectTabOrder(m_context.root, chain);
        // Each control in turn goes to the front of the chain, the last one first. Qt cannot
        // put a control after the one that ends the chain, so "after the previous control"
        // fails where "right after the window" does not; the window takes tab stops for it
        // meanwhile.
        QWidget *root = m_context.root;
        const Qt::FocusPolicy rootPolicy = root->focusPolicy();
        root->setFocusPolicy(Qt::TabFocus);
        // Walking backwards and inserting each after the root yields the chain's order: for A, B,
        // C it gives root-C, then root-B-C, then root-A-B-C.
        for (auto it = chain.crbegin(); it != chain.crend(); ++it) {
            QWidget *widget = *it;
            // Only widgets that take tab focus, or pass it on through a focus proxy, are placed.
            if ((widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy())
                QWidget::setTabOrder(root, widget);
        }
        root->setFocusPolicy(rootPolicy);
    }

    void collectTabOrder(QWidget *parent, QList<QWidget *> &chain)
    {
        QList<QWidget *> controls;
        for (QObject *child : parent->children()) {
            auto *widget = qobject_cast<QWidget *>(child);
            // Index 0 is the root and -1 an object the reader did not make, so both are skipped,
            // as are separate windows.
            if (widget && !widget->isWindow() && formstore::creationIndex(widget) > 0)
                controls.append(widget);
        }
        // Stable sort on (TabOrder, creation index): TabOrder 1 made fifth precedes TabOrder 2
        // made third, and controls without TabOrder fall to the end in creation order.
        std::stable_sort(controls.begin(), controls.end(),
                         [](QWidget *a, QWidget *b) { return order(a) < order(b); });
        for (QWidget *control : std::as_const(controls)) {
            chain.append(control);
            collectTabOrder(control, chain);
        }
    }

    static std::pair<qint64, int> order(const QWidget *widget)
    {
        // A missing or non-integer TabOrder counts as the largest qint64, so it sorts after every
        // given value.
        return {formstore::keptInteger(widget, "TabOrder", std::numeric_limits<qint64>::max()),
                formstore::creationIndex(widget)};
    }

    formreading::Context m_context;
    QList<QObject *> m_created;
};

} // namespace

void registerClass(const QByteArray &className, ClassFactory factory)
{
    registry().insert(className, std::move(factory));
}

bool isClassRegistered(const QByteArray &className)
{
    return registry().contains(className);
}

void readForm(QWidget *root, const QString &text)
{
    // Parsing finishes before any object is made, so a syntax error leaves the root untouched.
    Reader(root).read(parseForm(text));
}

void readFormFile(QWidget *root, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Formulář %1 nelze načíst.").arg(path));
    // The whole file is decoded as UTF-8 and read as form text; a file that cannot be opened
    // raises Error with its path.
    readForm(root, QString::fromUtf8(file.readAll()));
}

} // namespace toolkit
