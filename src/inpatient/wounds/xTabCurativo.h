// The nursing chart's "Curativo" tab: the newest wound-dressing record of the attendance,
// read-only, its lesion regions painted on the body map and the current row's details on
// the right. Records are made on the wound-dressing screen; nothing here picks or edits.
#pragma once

#include "inpatient/nursing/xQuadrosEnfermagem.h"

class QLabel;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBCheckBox;
class DBEdit;
class DBRadioGroup;
}  // namespace ui

namespace wounds {
class PaginasLesao;
class TMapaCorporal;
}  // namespace wounds

class TTabCurativo : public QuadroCurativo {
    Q_OBJECT
public:
    explicit TTabCurativo(QWidget* parent = nullptr);

    // Reloads the attendance's newest record and its rows, and repaints from white.
    void PintaMapaLesoes(int codigocps) override;
    void PintaMapaLesoes();

    db::DataSet* PELEGRUPO_INFO = nullptr;
    db::DataSource* xPELEGRUPO_INFO = nullptr;
    db::DataSet* Pelegrupo = nullptr;
    db::DataSource* xPeleGrupo = nullptr;
    wounds::TMapaCorporal* Mapa = nullptr;   // PageControl8 with its header
    wounds::PaginasLesao* PageControl9 = nullptr;   // the four lesion pages, read-only
    ui::DBCheckBox* DBCheckBox38 = nullptr;
    ui::DBRadioGroup* DBRadioGroup23 = nullptr;
    QLabel* Label122 = nullptr;
    ui::DBEdit* DBEdit60 = nullptr;

private:
    void xPeleGrupoDataChange();
    void PelegrupoAfterInsert(db::DataSet& d);
    void PelegrupoAfterPost(db::DataSet& d);
};
