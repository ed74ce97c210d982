// "Lista de Diluentes": the diluents of one kit (PACOTE_DILUENTE with their products); a
// double click writes the chosen one into the prescription window's current medication
// line. Made once by the window and reused; the caller sets the kit before showing it.
#pragma once

#include <QDialog>

class TCad_NotaMed;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBGrid;
}

class QPushButton;

class TListaDiluentes : public QDialog {
    Q_OBJECT
public:
    explicit TListaDiluentes(TCad_NotaMed& prescricao);

    // The query's fourth line is the kit's filter.
    db::DataSet* Diluentes;
    db::DataSource* xDiluentes;
    ui::DBGrid* DBGrid1;
    QPushButton* Fechar;   // "Fechar"

    void MostraDoKit(int pacote);
    // The double click: the current row into the medication line's DILUENTE.
    void Escolhe();

    // What a diluent row writes: its description alone below two units, else the
    // quantity, a blank and the description.
    static QString TextoDiluente(const QVariant& quantidade, const QString& descricao);

protected:
    void showEvent(QShowEvent* event) override;

private:
    TCad_NotaMed& prescricao_;
};
