// The exam-report frame as the forms that embed it see it: the finished imaging reports
// of a patient with their items, and the button that opens the DICOM study of the
// current item in the outside viewer. The frame lives with the clinical support
// services, which assign `FabricaLaudosQuadro` in their installer; until then `Cria` gives a disabled
// empty frame that does nothing.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class LaudosQuadro : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Loads the finished reports of the patient (code as text).
    virtual void LoadLaudo(const QString&) {}
    // "Imagens DICOM": the study of the current report item in the viewer.
    virtual void sbSlideClick() {}

    static LaudosQuadro* Cria(QWidget* parent);
};
std::function<LaudosQuadro*(QWidget* parent)>& FabricaLaudosQuadro();
