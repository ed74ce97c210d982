// "Nota de Debito": the debit notes of one attendance. A note (NTDEBITO) holds lines
// (NOTADEBITO), each a ward, a chargeable item, a description and a period of the day;
// a note carries no amounts, each line's TOTAL is its period's length.
#pragma once

#include <QTime>
#include <QVariant>
#include <QWidget>
#include <memory>

#include "billing/catalogue/xBotoesRegistro.h"
#include "data/xAcessos.h"

class QLabel;
class QLineEdit;
class QMdiArea;
class QPushButton;
class TFicha_Debito;

namespace db {
class DataSet;
class DataSource;
}  // namespace db
namespace ui {
class DBGrid;
}

// The length of a period of the day: from `inicio` to `fim`, across midnight when `fim`
// is earlier (22:00 to 02:00 is 04:00). Invalid without an end.
QTime TotalPeriodoNotaDebito(const QTime& inicio, const QTime& fim);

class TCad_NotaDebito : public QWidget, public BotoesRegistro {
    Q_OBJECT
public:
    explicit TCad_NotaDebito(QWidget* parent = nullptr);
    ~TCad_NotaDebito() override;

    static TCad_NotaDebito& Abre(QMdiArea& area);
    static QString Programa() { return QStringLiteral("Nota de Debito"); }

    // ------------------------------------------------------------ controls
    QLineEdit* w_Paciente = nullptr;          // "Atendimento"
    QLabel* w_NomePaciente = nullptr;
    QLabel* w_CoronaVirus = nullptr;          // the respiratory indicator
    QLabel* ImagemPulmao = nullptr;           // shown for "S"
    QLabel* ImagemVirus = nullptr;            // shown for "C"
    QPushButton* SB2 = nullptr;               // "Busca Prontuário"
    QPushButton* SpeedButton1 = nullptr;      // "Busca pelo Mapa de Ocupação"
    QPushButton* w_ListaLeitos = nullptr;     // "Imprimir"
    ui::DBGrid* DBGrid2 = nullptr;            // the notes
    ui::DBGrid* DBGrid1 = nullptr;            // the lines

    // ------------------------------------------------------------ datasets
    db::DataSet* NtDebito = nullptr;
    db::DataSource* xNtDebito = nullptr;
    db::DataSet* tNotaDebitoItem = nullptr;
    db::DataSource* xNotaDebitoItem = nullptr;

    // ------------------------------------------------------------ handlers
    void FormActivate();
    void w_PacienteChange();
    void w_PacienteExit();
    void SB2Click();
    void SpeedButton1Click();
    void Navega(int direcao);                 // 1 first, 2 previous, 3 next, 4 last
    void IncluirClick();
    void AlterarClick();
    void ExcluirClick();
    void ConfirmarClick();
    void NaoConfirmarClick();
    void DataSourceStateChange();
    // The lookup of the line grid's column ("ALA" or "ITEM"): its button or F1.
    void BuscaNaGrade(const QString& coluna);
    // Entering the line grid saves a note being included or changed.
    void DBGrid1Enter();
    void w_ListaLeitosClick();
    // The attendance `codigocps` with its patient and plan; false (with the warning) when
    // there is none.
    bool BuscaPaciente(int codigocps);
    // The attendance the notes are shown for (0 before one was found).
    int Atendimento() const { return atendimento_; }

    std::shared_ptr<TFicha_Debito> Ficha_Debito;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void criaDados();
    void criaTela();
    void indicador(const QString& coronavirus);
    DireitosPrograma direitos_;
    int atendimento_ = 0;
};

extern TCad_NotaDebito* Cad_NotaDebito;
