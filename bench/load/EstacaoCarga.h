// One simulated workstation: the program's own start-up (connections from config.ini,
// the main data module with the rules the entry attaches), the login dialog's rules for
// its user, then for a given time a weighted random mix of what users do, each through
// the datasets and rules the forms use. Every message box is answered as the user would
// and kept as the refusal's text; every operation goes to the journal.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <random>

#include "Diario.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LostConnectionSave.h"

class TControleRecibos;
class TEditorParametros;
namespace db {
class DataSet;
}

// What the runner tells a workstation.
struct OpcoesCarga {
    QString pasta;          // its program folder: config.ini, user.ini
    QString diarios;        // where its journal goes
    int posto = 1;          // the workstation's number; its user is 1000 + posto
    QString estacao;        // this process's name in the journals ("7.2": number 7, second start)
    QString senha;          // its user's password
    QString arquivoFim;     // where the runner writes when to stop (ms since the epoch)
    qint64 fimEm = 0;
    int pausaMin = 200;     // the user's pause between two operations (ms)
    int pausaMax = 800;
    quint32 semente = 1;
    bool reconecta = false;   // the user answers "Sim" to "Tenta conectar novamente?"
};

// The boxes as this workstation's user answers them: the default button, the input the
// operation prepared; the texts are kept for the journal.
class TRespostasCarga : public ui::DialogPresenter {
public:
    ui::Button message(const ui::MessageRequest& request) override;
    std::optional<QString> input(const ui::InputRequest& request) override;

    QStringList mensagens;           // since the operation began
    bool reconecta = false;          // "Sim" to the lost server's question
    std::function<void()> aoAceitar; // told each time the user says "Sim" to it
    double leituraMs = 0;            // time spent reading boxes since the operation began
    QStringList respostasEntrada;    // answers to the next input boxes, in order
};

class TEstacaoCarga {
public:
    explicit TEstacaoCarga(OpcoesCarga opcoes);
    ~TEstacaoCarga();

    // Start-up and login; false (with the reason in the journal) when either failed.
    bool inicia();
    // The operations until the end time or until the program's error handler ends the
    // run. Returns the process's exit code: 0 at the end time, 3 when ended by the handler.
    int executa();

private:
    struct Resultado {
        QVariantMap chaves;
        QVariantMap valores;
    };
    using Corpo = std::function<Resultado(QVariantMap& intencao)>;
    struct Operacao {
        QString nome;
        int peso;
        Corpo corpo;
    };

    void defineOperacoes();
    // One operation: journal, timing, the outcome; the commit is the body's last step.
    void roda(const Operacao& op);
    // The operation's intent goes to the journal before its first write, so that a
    // workstation killed in the middle leaves what it may have stored.
    void anuncia(const QVariantMap& intencao);
    // The shared attendance header on the load's attendance `codigo` (it must exist).
    db::DataSet& posicionaAtendimento(qint64 codigo);
    void desfazEdicoes();
    QString mensagemRecusa() const;
    [[noreturn]] void recusaSemExcecao();   // a rule answered false after its box
    // A save that hands a lost connection to the program's central handler itself and
    // then looks for its own row: here that handler is the program's, its boxes answered
    // by this user. Stored (also when found after the loss), it returns; otherwise the
    // operation ends as a refusal, or as uncertain when the row went out and the server
    // was not reached again.
    void gravaConferindo(const std::function<bool(ui::SaveResult&)>& grava);
    // What gravaConferindo throws when the save did not end stored.
    struct PerdaTratada {
        bool incerta = false;
        long codigo = 0;   // the engine's code of the lost connection or the disk's refusal
        bool disco = false;
    };

    // ------------------------------------------------ operations (OperacoesPaciente.cpp ...)
    Resultado pacienteNovo(QVariantMap& intencao);
    Resultado pacienteAltera(QVariantMap& intencao);
    Resultado pacienteConsulta(QVariantMap& intencao);
    Resultado internacao(QVariantMap& intencao);
    Resultado alta(QVariantMap& intencao);
    Resultado colocacao(QVariantMap& intencao);
    Resultado marcacao(QVariantMap& intencao);
    Resultado itemConta(QVariantMap& intencao);
    Resultado enviaConta(QVariantMap& intencao);
    Resultado guiaSadt(QVariantMap& intencao);
    Resultado totalConta(QVariantMap& intencao);
    Resultado kitConta(QVariantMap& intencao);
    Resultado abrePeriodo(QVariantMap& intencao);
    Resultado recebeParticular(QVariantMap& intencao);
    Resultado parametro(QVariantMap& intencao);

    int sorteia(int de, int ate);   // inclusive
    // The attendance's account as the record shows it: the attendance and its items.
    db::DataSet& abreConta(int atendimento);
    qint64 pacienteQualquer();
    void commit();

    OpcoesCarga o_;
    std::unique_ptr<TDiarioCarga> diario_;
    TRespostasCarga respostas_;
    // How long named steps of the running operation held their writing transaction (ms).
    QVariantMap etapas_;
    ui::DialogPresenter* anterior_ = nullptr;
    std::mt19937 sorte_;
    QList<Operacao> operacoes_;
    int pesoTotal_ = 0;
    int seq_ = 0;
    QString opAtual_;
    bool anunciada_ = false;
    bool semServidor_ = false;   // the last command met the server gone
    TEditorParametros* editor_ = nullptr;
    // The receipts control, made once and kept between uses as the record keeps it.
    std::unique_ptr<TControleRecibos> recibos_;
    // What this workstation stored, for the operations that work on it later.
    QList<qint64> meusPacientes_;
    QList<qint64> internados_;
    QHash<qint64, int> ultimoLeito_;   // the bed of each inpatient's newest move
};

// The seeded rows every workstation and the checker know of.
namespace cargabase {
constexpr int kConvenio = 10;
// The private-pay plan: the cashiers' attendances, exported to the financial database when
// their receipts control closes. Its fee tables are the load plan's.
constexpr int kConvenioParticular = 11;
constexpr int kProfissionais = 20;     // A_MEDICOS 1..20
constexpr int kLeitos = 40;            // LEITO 1..40
constexpr int kPacientes = 300;        // CODIGOPAC 1..300, shared by every workstation
constexpr int kAtendimentos = 60;      // outpatient attendances 1..60 of patients 1..60
constexpr int kEnviaveis = 20;         // the billing office sends the accounts of the last 20
constexpr int kContasGrandes = 2;      // attendances 1..2 start with many items each
constexpr int kPrimeiroParticular = 21;   // attendances 21..40 are of the private-pay plan
constexpr int kUltimoParticular = 40;
constexpr int kItensContaGrande = 2000;   // CPS2 INDICE 1..kContasGrandes * this, seeded
constexpr int kCliente = 501;           // the plan's customer of the receivables, in the stock database
constexpr int kDeptoFinanceiro = 8;     // the users' department's financial department
constexpr int kNaturezaReceita = 40;    // the customer's nature of operation
constexpr int kKit = 1;                // the kit the desks post: one of each procedure code
constexpr int kSerieSadt = 500000;     // the plan's SP/SADT counter starts here, its consultation one at 0
constexpr int kPassadoBase = 100000000;   // past attendances: CODIGOCPS above this
constexpr int kUsuarioBase = 1000;     // the user of workstation n is 1000 + n
// The attendance record's program, whose rights (include, change, delete) every user has.
inline const char* const kProgramaAtendimento = "Atendimentos Convênios";
constexpr int kDiasAgenda = 3;         // appointments from tomorrow on, these many days
constexpr int kHorariosDia = 20;       // 08:00, 08:15 ... of each day
const QStringList& codigosProcedimento();
double precoDe(const QString& codigo);   // the value the pricing must give one unit
QString sistemaParametros();             // the system code of the workstations' rows
}  // namespace cargabase
