#pragma once
// A window that can see keys before its controls: a form with KeyPreview set. The controls'
// key steps (toolkit/input/keys.h) ask their window for it; the window needs nothing of them.

#include "component.h" // the floor's own header: core/ includes nothing else of the toolkit

#include <QChar>

namespace toolkit {

class KeyPreviewTarget {
public:
    virtual ~KeyPreviewTarget() = default;
    virtual bool keyPreviewActive() const = 0;
    virtual void previewKeyDown(quint16 &key, ShiftState shift) = 0;
    virtual void previewKeyPress(QChar &key) = 0;
};

} // namespace toolkit
