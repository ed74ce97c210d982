// "Impressão de Formulário de Convênio": what a health plan's own paper form needs for one
// attendance (the header, the patient, the responsible and the requesting professional,
// the plan, the procedures performed and the exams requested), gathered for the layout of
// that plan. The plans' layouts are not drawn yet: "Imprimir" stays disabled.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TConsultaAPac;

namespace db {
class DataSet;
class DataSource;
}  // namespace db
namespace ui {
class DBGrid;
}

class TImpFormulario : public QDialog {
    Q_OBJECT
public:
    explicit TImpFormulario(QWidget* parent = nullptr);
    ~TImpFormulario() override;
    // The dialog of an owner, made at its first use.
    static TImpFormulario& De(QWidget& dono);

    // "Busca Prontuário": an attendance chosen in the patients' attendance picker.
    void SB2Click();
    // A new attendance key: every list read again for it and the plan's layout chosen.
    void w_PacienteChange();

    db::DataSet *CPS1, *Paciente, *Redoda, *Solicitante, *CPS2, *CPS6, *Convenio, *CPS3;
    QLineEdit* w_Paciente;
    QPushButton *SB2, *Imprimir;
    QLabel *NomePaciente, *NomeConvenio;
    QComboBox* Lista;
    ui::DBGrid *GridProcedimentos, *GridExames;
    QPlainTextEdit *Relatorio, *FrmMemo;

private:
    void fechaTudo();
    TConsultaAPac* ConsultaAPac = nullptr;
    db::DataSource *xCPS2, *xCPS6;
    int mgEsq = 0, mgSup = 0, Largura = 0;
};
