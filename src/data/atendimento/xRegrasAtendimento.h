// The rules of the attendance header CPS1 that hold for every form that creates, edits,
// discharges or deletes an attendance. They attach to the shared datasets of the main
// data module (after what the module itself attached) and live as long as it does.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>

#include "platform/db/DataSet.h"

class TDados;

// Services of the desks above this library, assigned in their installers. Each may stay
// unassigned: the rules then behave as when that desk is not open.
struct ServicosAtendimento {
    // True while the physician's record desk is the open desk of the main window.
    std::function<bool()> ProntuarioMedicoAberto;
    // The consultation desk's ophthalmology dataset while the desk is open, else null.
    std::function<db::DataSet*()> CPSOFTALMODaConsulta;
};
ServicosAtendimento& ServicosDoAtendimento();

class TRegrasAtendimento : public QObject {
    Q_OBJECT
public:
    explicit TRegrasAtendimento(TDados& dados);

    // ------------------------------------------------ life cycle (xRegrasAtendimentoCiclo.cpp)
    void CPS1BeforeInsert(db::DataSet& ds);
    void CPS1AfterInsert(db::DataSet& ds);
    void CPS1BeforeEdit(db::DataSet& ds);
    void CPS1AfterEdit(db::DataSet& ds);
    void CPS1BeforePost(db::DataSet& ds);
    void CPS1AfterPost(db::DataSet& ds);
    void CPS1BeforeDelete(db::DataSet& ds);
    // False never returns: a refusal shows its message and aborts.
    bool ChecaDependenciasCPS();
    // Who last set the discharge data of the current attendance, in a message.
    void MostraAltaCPS();

    // The billing lock of the plan on the attendance date A_DATA: for types 1 and 2 a
    // lock date on or after it refuses with `texto` followed by "(n)". An empty date passes.
    void TravaConvenio(const QString& texto, int numeroAmbulatorio, int numeroEmergencia);
    // Moves the plan query to the attendance's plan when it stands elsewhere.
    void PosicionaConvenio();

    // ------------------------------------------------ discharge and bed (xRegrasAtendimentoAlta.cpp, ...Leito.cpp)
    void CPS1DATASAIDAValidate(db::Field& f);
    void CPS1HORASAIDAValidate(db::Field& f);
    void CPS1A_LEITOValidate(db::Field& f);
    void CPS1CalcFields(db::DataSet& ds);

    // ------------------------------------------------ field checks (xRegrasAtendimentoCampos.cpp)
    void CPS1CODIGOPACValidate(db::Field& f);
    void CPS1CONVENIOValidate(db::Field& f);
    void CPS1CODIGOPLAValidate(db::Field& f);
    void CPS1A_DATAFATValidate(db::Field& f);
    void CPS1A_DATAValidate(db::Field& f);
    void CPS1MATRICULAValidate(db::Field& f);
    void CPS1A_CIDValidate(db::Field& f);
    void CPS1CIDOBITOValidate(db::Field& f);
    void CPS1MOTIVOValidate(db::Field& f);
    void CPS1MOTIVOSetText(db::Field& f, const QString& text);
    void CPS1TIPOACOMODACAOSetText(db::Field& f, const QString& text);
    void CPS1GESTACAOALTORISCOSetText(db::Field& f, const QString& text);
    void CPS1SOLDATAValidate(db::Field& f);
    void CPS1SOLCNPJValidate(db::Field& f);
    void CPS1MEDRESPValidate(db::Field& f);
    void CPS1ATENDIMENTOChange(db::Field& f);

    bool CPS1PostInclusao = false;   // the last post stored a new attendance

    // What a desk's own write lifts from the before-edit rule while a LiberaEdicao lives:
    // Concluido only the refusal of a concluded attendance (reopening it keeps the billing
    // and date-lock refusals), Tudo the whole rule (the conclusion's own writes).
    enum class Liberacao { Nenhuma, Concluido, Tudo };
    static inline Liberacao LiberacaoEdicao = Liberacao::Nenhuma;
    struct LiberaEdicao {
        Liberacao antes;
        explicit LiberaEdicao(Liberacao l) : antes(LiberacaoEdicao) { LiberacaoEdicao = l; }
        ~LiberaEdicao() { LiberacaoEdicao = antes; }
        LiberaEdicao(const LiberaEdicao&) = delete;
        LiberaEdicao& operator=(const LiberaEdicao&) = delete;
    };

private:
    void liga();
    void ligaCampos();
    // The bed's occupant by the occupancy procedure, other than this attendance; 0 for none.
    int ocupanteDoLeito(const QString& procedimento, int leito);
    // The stored key of the attendance being saved; none (-1) while it is being included.
    qint64 codigoProprio(db::DataSet& ds) const;
    void recusaLeitoOcupado(int leito);
    // Refuses a new attendance whose entry comes before another occupant left the bed.
    void recusaSaidaDepoisDaEntrada(db::DataSet& ds, int leito);
    void conferirLeitoNaGravacao(db::DataSet& ds);
    void moveMarcacaoParaAtendimento(int marcacao);
    void primeiroRegistroOftalmo();
    void converteTextosWeb(db::DataSet& ds);
    void defineProfissionalFicha(db::DataSet& ds);

    QVariant consulta(const QString& sql, const QVariantMap& params = {});
    int usuario() const;
    // Assigns a value inside a rule without taking it for the user's typing.
    void atribui(const QString& campo, const QVariant& valor);

    TDados& dados_;
    int marcacaoParaAtender_ = 0;    // appointment to move to "Em atendimento" with the save
    bool fichaAlterada_ = false;     // the record text was typed since the edit began
    bool atribuindo_ = false;
    bool copiandoData_ = false;      // A_DATA takes the date A_DATAFAT's rule already checked
};

// The refusal of a new attendance whose entry (date and hour) comes before the previous
// occupant of the bed left it.
QString MensagemSaidaDepoisDaEntrada(const QString& leito, qint64 anterior, const QDateTime& saida,
                                     const QDateTime& entrada);

// Attaches the rules to the main data module's datasets; they are freed with it.
TRegrasAtendimento& LigaRegrasAtendimento(TDados& dados);
// The rules attached to the process-wide module, null before.
TRegrasAtendimento* RegrasAtendimento();
