// The evolution notes of the prescription's attendance written beside the prescription
// (tab "Evoluções") and the vital-sign entries of the nursing chart with their fluid
// balance (tab "Sinais Vitais"). The notes are rows of EVOLUCAOENF like the chart's own:
// a physician writes "2" notes with his role, a nursing user "1" notes.
//
// Only its author changes or deletes a note unless the user's `EvolucaoEletro` is "S";
// with `TravaEvolucao24h` "S" a note is changed only on its own day.
//
// xEvolucoesNotaMed.cpp holds the notes, xSinaisVitaisNotaMed.cpp the vital signs.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantMap>

class QLabel;
class QPushButton;
class TCad_NotaMed;
class TDados;
class TEscolhaTipoEvolucao;

namespace db {
class DataSet;
class DataSource;
class Database;
class Transaction;
}  // namespace db

namespace ui {
class DBGrid;
class DBRichEdit;
}  // namespace ui

// The list's "Tipo de Evolução" of a TIPO code; empty for an unknown one.
QString TipoEvolucaoNotaMed(const QString& tipo);

// The drains and the balance of one vital-sign entry (empty counts 0): gains less
// diuresis, gastrointestinal, drains and haemodialysis.
struct BalancoEntrada {
    int totalDreno = 0;
    int balanco = 0;
};
BalancoEntrada BalancoDaEntrada(const QVariantMap& linha);

// The attendance's accumulated balance over every row of any kind: gains less diuresis,
// gastrointestinal and drains (haemodialysis is counted per entry only).
BalancoEntrada BalancoAcumuladoNotaMed(db::Database& banco, db::Transaction* tr, int codigocps);

// Whether a user's function makes his notes nursing notes: it begins with "ENFERM", in
// capitals.
bool FuncaoDeEnfermagem(const QString& funcao);

class TEvolucoesNotaMed : public QObject {
    Q_OBJECT
public:
    // Builds the two tabs' content into the window (the vital-signs tab when it is shown).
    explicit TEvolucoesNotaMed(TCad_NotaMed& form);
    ~TEvolucoesNotaMed() override;

    TDados& dados() const { return dados_; }

    // ------------------------------------------------------------ "Evoluções"
    db::DataSet* Evolucoes;
    db::DataSource* xEvolucoes;
    ui::DBGrid* DBGrid13;             // the notes, newest first
    ui::DBRichEdit* w_Texto1;         // "Conteudo"
    QPushButton* BitBtn84;            // "Evoluçoes": the print filter
    QPushButton* BotaoIncluirEvolucao;    // "Nova"
    QPushButton* BotaoGravaEvolucao;      // "Gravar"
    QPushButton* NaoConfirmarEvolucao;    // "Cancelar"
    QPushButton* BotaoDeletarEvolucao;    // "Apagar"
    QPushButton* BotaoAlterarEvolucao;    // "Alterar"
    QPushButton* BotaoCopiaEvolucao;      // "Copiar"
    TEscolhaTipoEvolucao* EscolhaTipoEvolucao = nullptr;   // made on first use

    // ------------------------------------------------------------ "Sinais Vitais"
    db::DataSet* Evolucao = nullptr;   // the vital-sign entries
    db::DataSource* xEvolucao = nullptr;
    ui::DBGrid* GridSinaisVitais = nullptr;
    QLabel* LabelAcumulado = nullptr;  // the accumulated balance
    BalancoEntrada acumulado;

    // The list for the header's attendance (reopened), or closed.
    void AbreEvolucoes();
    void FechaEvolucoes();
    void AbreSinaisVitais();

    void NovaClick();
    void GravarClick();
    void CancelarClick();
    void ApagarClick();
    void AlterarClick();
    void CopiarClick();
    void ImprimeEvolucoesClick();
    // A note being written or changed is posted (the window lost activation).
    void ConcluiEvolucao();

    // A new note of `tipo`/`tipomed` appended with its defaults (the choice dialog's
    // buttons call it).
    void NovaEvolucao(const QString& tipo, const QString& tipomed);

    // The ownership check of the current note: false when the user may not go on (after
    // the notice, when its author is known).
    bool VerificaDono();
    // The day lock of the current note at `agora`: false after its warning.
    bool VerificaPrazo(const QDateTime& agora);

private:
    void CriaEvolucoes();
    void CriaSinaisVitais();
    void AtualizaBotoes();
    void MudouAba();
    void MudouCabecalho();
    int atendimentoDoCabecalho() const;

    TCad_NotaMed& form_;
    TDados& dados_;
    int atendimentoAcumulado_ = -1;
};
