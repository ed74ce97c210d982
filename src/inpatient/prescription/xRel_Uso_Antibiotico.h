// "Controle de Antibiotico": the antibiotic-use reports of one attendance, each the
// justification of up to five reserved antimicrobials. Made once by the prescription
// window it serves (its patient, prescription and attendance fill a new report) and
// opened from it only: modally after a drug line of a reserved product, as an ordinary
// window from the bottom bar.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;
class TCad_NotaMed;
class TFicha_Antibiotico2;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBComboBox;
class DBEdit;
class DBMemo;
class EntryForm;
}  // namespace ui

class TRel_Uso_Antibiotico : public QDialog {
    Q_OBJECT
public:
    explicit TRel_Uso_Antibiotico(TCad_NotaMed& prescricao);
    ~TRel_Uso_Antibiotico() override;

    int NumeroPrescricao = 0;
    int NumeroCPS = 0;

    // The pending change dropped and the reports of the attendance listed, newest first.
    void Abre(int codigocps);
    // A new report: the key previewed, the stamps, and what the attendance's newest
    // committee authorization already says.
    void NovoRelatorio();
    // What a report entered from the prescription takes from it: the patient's name, the
    // prescription, its attendance and today as the first day of line 1.
    void PreencheDaPrescricao();
    // "Busca pelo Nome - F3": only the report of the typed number, of any attendance.
    void BuscaCodigo();
    // F1 in the "Código" of line `linha` (1 to 5): the product lookup.
    void BuscaProduto(int linha);
    void Imprime();

    db::DataSet* ccih;
    db::DataSource* Xccih;
    ui::EntryForm* Relatorio;
    QLabel *w_Paciente, *w_Nasc, *w_Sexo;
    ui::DBMemo *DBMemoDiagnostico, *DBMemoPlano, *DBMemoJustificativa;
    ui::DBEdit* Codigo[5];
    ui::DBEdit* Antimicrobiano[5];
    ui::DBEdit* DoseDiaria[5];
    ui::DBComboBox* Via[5];
    ui::DBEdit* Inicio[5];
    ui::DBEdit* Tempo[5];
    ui::DBEdit* Final[5];
    QToolButton* Busca;
    QPushButton* Imprimir;
    QCheckBox* DiretoImpressora;   // "Direto p/ Impressora"
    TFicha_Antibiotico2* Ficha_Antibiotico2 = nullptr;   // made on the first print, kept

    // The workstation's clock; tests set their own.
    std::function<QDateTime()> Agora;

    // The routes a line offers, in their order.
    static const QStringList& Vias();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CriaDados();
    void CriaTela();
    void Direitos();
    void MostraPaciente();
    void AtualizaBotoes();

    TCad_NotaMed& prescricao_;
    bool preenchendo_ = false;
};
