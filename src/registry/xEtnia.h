// The ethnicity picker "Escolha a Etnia": the indigenous ethnicity of the patient being
// edited, written into ETNIA of the shared patient (Dados->Paciente) while the patient
// registry has it in edit or insert; saving is the registry's. Shown modally.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBLookupComboBox;
}

class TEtnia : public QDialog {
    Q_OBJECT
public:
    explicit TEtnia(QWidget* parent = nullptr);
    ~TEtnia() override;

    QLabel* Label1;                    // "Etnia indígena do Brasil"
    ui::DBLookupComboBox* DBLookupComboBox1;
    QPushButton* Limpar;               // empties the patient's ETNIA
    QPushButton* BitBtn1;              // OK
    db::DataSet* Etnias;               // ETNIA by name
    db::DataSource* DataSource1;

    void LimparClick();
    void OkClick();

protected:
    void showEvent(QShowEvent* event) override;
};

extern TEtnia* Etnia;
TEtnia* CriaEtnia(QWidget* parent = nullptr);
void DestroiEtnia();
