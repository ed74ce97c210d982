// Saving the attendance: the ordered checks before the header is posted, and the post with
// the writes that belong to it in one unit of work (xCadCPSGravarApos.cpp,
// xCadCPSGravarLeitos.cpp).
#include <QAction>
#include <QPushButton>
#include <QTabWidget>

#include "core/xRotinasDatas.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "data/xJanelaPrincipal.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/util/IniFile.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"
#include "reception/record/xCadCPSGravacao.h"
#include "reception/record/xGanchosCadCPS.h"

namespace {

QString texto(db::DataSet& d, const char* campo)
{
    db::Field* f = d.findField(QLatin1String(campo));
    return f ? f->asString() : QString();
}

// The page shown on its tab widget, wherever it is nested.
void mostraAba(QWidget* pagina)
{
    for (QWidget* w = pagina; w && w->parentWidget(); w = w->parentWidget())
        if (auto* abas = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()); abas && abas->indexOf(w) >= 0)
            abas->setCurrentWidget(w);
}

using gravacao::internacao;

// The mandatory header fields of a plan: its flag and the header column it governs.
struct Obrigatorio {
    const char* flag;
    const char* campo;
};
constexpr Obrigatorio kObrigatorios[] = {
    {"KCA_DATAFAT", "A_DATAFAT"},   {"KCA_HORA", "A_HORA"},         {"KCMATRICULA", "MATRICULA"},
    {"KCA_GUIA", "A_GUIA"},         {"KCDATASAIDA", "DATASAIDA"},   {"KCHORASAIDA", "HORASAIDA"},
    {"KCSOLTIPO", "SOLTIPO"},       {"KCSOLCREMEB", "SOLCREMEB"},   {"KCAUTORIZA", "AUTORIZA"},
    {"KCSOLCREMEB", "SOLESP1"},     {"KCESPECIALIDADE", "ESPECIALIDADE"}, {"KCSOLDATA", "SOLDATA"},
    {"KCSOLCNPJ", "SOLCNPJ"},       {"KCPRINCIPAL", "PRINCIPAL"},   {"KCPORIGEM", "ORIGEM"},
    {"KCA_PRODUTO", "PRODUTO"},     {"KC_PLANO", "PLANO"},          {"KCTPDOENCA", "TIPODOENCA"},
    {"KCTEMPDOENCA", "TEMPODOENCA"}, {"KCUNTEMPDOENCA", "TEMPODOENCAUND"}, {"KCINDACIDENTE", "INDICAACIDENTE"},
    {"KCTPATENDTISS", "TIPOATENDIMENTOTISS"},
};

}  // namespace

void TCad_CPS::ligaGravacao()
{
    ui::connect(ActGravar, &QAction::triggered, this, [this] { ActGravarExecute(); });
    ui::connect(Confirmar, &QPushButton::clicked, this, [this] { ActGravarExecute(); });
}

void TCad_CPS::ActGravarExecute()
{
    TDados& d = *Dados;
    db::DataSet& cps = *d.CPS1;
    const db::State estado = cps.state();
    const bool inclui = estado == db::State::Insert;
    const bool altera = estado == db::State::Edit;
    const QString tipo = texto(cps, "CODIGOPLA").trimmed();
    const int kind = tipoConvenio();
    const QString tipoEmpresa = texto(*d.Empresas, "TIPOEMPRESA");
    auto campo = [&cps](const char* nome) -> db::Field& { return cps.field(QLatin1String(nome)); };

    confereAntesDeGravar(inclui, altera, tipo, kind);
    // 6. Patient already admitted: asked now, and again under the patient's lock just before
    // the post, since another desk may admit the patient while this save asks its questions.
    // An attendance changed into a stay is an admission too: it is checked as a new one.
    const bool passaAInternacao = altera && campo("CODIGOPLA").oldValue().toString().trimmed() != QLatin1String("3");
    const bool confereInternado =
        (inclui || passaAInternacao) && tipo == QLatin1String("3")
        && !(kind == 3 && agenda::Parametro(QStringLiteral("InstInternadoPlano3")) == QLatin1String("S"));
    // Read now: a unit of work rolled back reopens the header on what is stored.
    const QVariant paciente = campo("CODIGOPAC").value();
    const QVariant esteAtendimento = altera ? campo("CODIGOCPS").value() : QVariant();
    const auto internacaoAberta = [&](bool trava) {
        return gravacao::InternacaoAberta(*d.conexoes().Fatura, d.conexoes().TransFatura, paciente, trava,
                                          esteAtendimento);
    };
    const auto ofereceInternacao = [&](const QVariant& aberta) {
        if (ui::Dialogs::confirm(QStringLiteral("Paciente já está Internado\rCPS: ") + aberta.toString()
                                 + QStringLiteral("\r") + QStringLiteral("Deseja ir para a CPS "))) {
            cps.cancel();
            d.PosicionaNaChave(cps, aberta);
        }
        throw db::Abort();
    };
    if (confereInternado)
        if (const QVariant aberta = internacaoAberta(false); !aberta.isNull())
            ofereceInternacao(aberta);
    // 7. Rights registration; its answer does not stop the save.
    VerificaAcesso(QStringLiteral("Atendimentos Convênios"), 2, 0, -1, QStringLiteral("F"));
    // 8. Medication in use.
    if (inclui && util::readString(IniUser, "laboratorio", "avisomedicacao", QStringLiteral("0")) == QLatin1String("1")) {
        const QString medicacao = ui::Dialogs::inputBox(
            QStringLiteral("Informe as medicações que o paciente está utilizando"), QStringLiteral("Medicação"));
        if (!medicacao.isEmpty() && cps.state() == db::State::Insert) {
            db::Field& obs = campo("OBSLAB");
            obs.setAsString(obs.isNull() ? medicacao : obs.asString() + QStringLiteral("\r") + medicacao);
        }
    }
    // 9. Logged-in user.
    if (const int emUso = JanelaPrincipal().UsuarioEmUso(); emUso > 0 && d.UsuarioLogado() != emUso)
        d.Vendedor->locate(QStringLiteral("CODIGO"), emUso);
    // 10. The values the writes after the post go by.
    gravacao::Gravacao g;
    g.inclui = inclui;
    g.altera = altera;
    g.tipo = tipo;
    g.kind = kind;
    g.de2Para7 = altera && tipo == QLatin1String("7") && gravacao::texto(campo("CODIGOPLA").oldValue()).trimmed() == QLatin1String("2");
    const QString principal = texto(cps, "PRINCIPAL").trimmed();
    g.principal = principal;
    // 11. Discharge reason. The patient's deactivation is asked here and written with the
    // save, so that a later stop leaves the patient active.
    if (!confereMotivoDaAlta(estado != db::State::Browse, tipoEmpresa, g.desativaPaciente))
        return;
    // 12. Mandatory header fields by plan; the principal procedure between the guide and
    // the discharge date.
    exigeCamposDoPlano(tipo, kind, tipoEmpresa, principal);
    // 14. Last adjustments.
    if ((inclui || altera) && !internacao(tipo) && !(tipo == QLatin1String("4") && kind == 10))
        campo("TIPOATEND1").setAsString(QStringLiteral("0"));
    if (inclui
        && ((tipo == QLatin1String("2") && agenda::Parametro(QStringLiteral("SolicitanteAutomatico")) == QLatin1String("S"))
            || (tipo == QLatin1String("1")
                && agenda::Parametro(QStringLiteral("SolicitanteAutomaticoEle")) == QLatin1String("S"))))
        SpeedButton32Click();
    // 13. Guide category of the Bradesco plans. The category may post the header itself: for
    // a header being saved it runs inside the save's unit of work, after the last checks.
    auto categoriaBradesco = [&] {
        if ((kind == 18 || kind == 2) && Ganchos_CadCPS().DefineCategoriaGuiaPlano)
            Ganchos_CadCPS().DefineCategoriaGuiaPlano(*this);
    };
    if (!inclui && !altera) {
        categoriaBradesco();
        return;
    }
    // The discharge's receipt and identity checks run before the post, so that a stop
    // leaves nothing written and the beds as they were.
    confereAlta(altera, tipo, kind);
    // 15. The post and the writes that belong to it are kept or undone together.
    g.chave = QVariant();
    {
        db::UnitOfWork unidade(*d.conexoes().TransFatura);
        if (confereInternado)
            if (const QVariant aberta = internacaoAberta(true); !aberta.isNull()) {
                unidade.rollback();
                ofereceInternacao(aberta);
            }
        categoriaBradesco();
        if (cps.state() != db::State::Browse) {
            try {
                cps.post();
            } catch (const db::EngineError& e) {
                // The database keeps one open stay per patient whatever path led here (a
                // discharged stay reopened, a stay moved to another patient): its refusal is
                // the admission rule's own question.
                if (!gravacao::RecusaPorInternacaoAberta(e))
                    throw;
                unidade.rollback();
                const QVariant aberta = internacaoAberta(false);
                if (aberta.isNull())
                    throw;
                ofereceInternacao(aberta);
            }
        }
        g.chave = campo("CODIGOCPS").value();
        gravacao::EscreveAposPost(*this, g);
        if (g.inclui)
            gravacao::ExecutaPassoPendente(g.chave);
        unidade.commit();
    }
    gravacao::DescartaPassoPendente();
    gravacao::AposCommit(*this, g);
}

// Steps 1 to 5 of the save: what the header must hold before any question is asked.
void TCad_CPS::confereAntesDeGravar(bool inclui, bool altera, const QString& tipo, int kind)
{
    TDados& d = *Dados;
    db::DataSet& cps = *d.CPS1;
    auto campo = [&cps](const char* nome) -> db::Field& { return cps.field(QLatin1String(nome)); };
    auto vazio = [&cps](const char* nome) { return texto(cps, nome).trimmed().isEmpty(); };
    // 1. Discharge type.
    if (altera && !campo("DATASAIDA").isNull()) {
        if (vazio("MOTIVO"))
            ui::Dialogs::refuse(ui::Information, QStringLiteral("Favor Preencher o campo Tipo de Alta"));
        if (vazio("CONFIA"))
            campo("CONFIA").setAsString(QStringLiteral("P"));
    }
    // 2. SUS patient number.
    if ((inclui || altera) && tipo == QLatin1String("1") && kind == 10
        && texto(*d.Convenio, "KCMATRICULA") == QLatin1String("1") && vazio("MATRICULA"))
        ui::Dialogs::refuse(ui::Information,
                            QStringLiteral("Favor Preencher o campo Matricula do Paciente. Definido como obrigatório"));
    // 3. Public-system admission checks.
    if (inclui && tipo == QLatin1String("7")) {
        d.FixaPaciente(texto(cps, "CODIGOPAC"));
        const QString cep = texto(*d.Paciente, "CEP");
        const QString listaNegra = QStringLiteral("Paciente ") + texto(*d.Paciente, "A_NOME") + QStringLiteral(" com CEP ")
                                   + cep + QStringLiteral(" na lista negra!");
        priv->CEPBloqueado->close();
        priv->CEPBloqueado->param(QStringLiteral("CEP")).setAsString(cep);
        priv->CEPBloqueado->open();
        const bool bloqueado = !priv->CEPBloqueado->isEmpty();
        priv->CEPBloqueado->close();
        if (bloqueado)
            ui::Dialogs::refuse(ui::Information, listaNegra);
        if (d.conexoes().CEP) {
            priv->CepSUS->close();
            priv->CepSUS->param(QStringLiteral("CEP")).setAsString(cep);
            priv->CepSUS->open();
            const bool sus = !priv->CepSUS->isEmpty();
            priv->CepSUS->close();
            if (!sus)
                ui::Dialogs::refuse(ui::Information, listaNegra);
        }
        if (vazio("ORIGEM")) {
            ui::Dialogs::information(QStringLiteral("Favor Preencher o campo Origem do Paciente"));
            mostraAba(priv->Tela2);
            priv->w_Origem->setFocus();
            throw db::Abort();
        }
        const QDate nasc = d.Paciente->field(QStringLiteral("NASC")).asDateTime().date();
        if (nasc.isValid() && IdadeAnos(campo("A_DATAFAT").asDateTime().date(), nasc) < 15)
            campo("TIPOATEND1").setAsString(QStringLiteral("9"));
    }
    // 4. CID for admission.
    if (inclui && internacao(tipo) && agenda::Parametro(QStringLiteral("InternaSemCid")) == QLatin1String("S")
        && campo("A_CID").isNull())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Impossivel Internar sem CID!\rFavor Informar o CID."));
    // 5. Priority group, through the record's own "Prioridade" button.
    if (inclui && tipo == QLatin1String("2") && priv->SelecionaPrioridade)
        SpeedButton65Click();
}

bool TCad_CPS::confereMotivoDaAlta(bool editando, const QString& tipoEmpresa, bool& desativaPaciente)
{
    TDados& d = *Dados;
    db::DataSet& cps = *d.CPS1;
    auto campo = [&cps](const char* nome) -> db::Field& { return cps.field(QLatin1String(nome)); };
    auto vazio = [&cps](const char* nome) { return texto(cps, nome).trimmed().isEmpty(); };
    if (!vazio("MOTIVO")) {
        if (editando)
            campo("MOTIVO").setAsString(texto(cps, "MOTIVO").left(1));
        if (texto(cps, "MOTIVO") == QLatin1String("2")) {
            const bool indicado = tipoEmpresa == QLatin1String("3");
            auto aviso = [&](const QString& oQue, const char* foco) {
                ui::Dialogs::warning(QStringLiteral("No Caso de Pacientes que foram a Óbito é ")
                                     + (indicado ? QStringLiteral("indicado\rpreencher ") : QStringLiteral("obrigatório\rindicar "))
                                     + oQue);
                if (indicado)
                    return false;
                mostraAba(tsGeral);
                if (auto* w = findChild<QWidget*>(QLatin1String(foco)))
                    w->setFocus();
                return true;
            };
            if (vazio("NUMEROOBITO")) {
                if (aviso(QStringLiteral("o número do Atestado de Óbito."), "w_NumeroObito"))
                    return false;
            } else if (vazio("CIDOBITO")) {
                if (aviso(QStringLiteral("o CID do Óbito."), "w_CidObito"))
                    return false;
            }
            d.FixaPaciente(texto(cps, "CODIGOPAC"));
            if ((!vazio("CIDOBITO") || !priv->w_CidObito->text().trimmed().isEmpty())
                && texto(*d.Paciente, "ATIVO") != QLatin1String("N")
                && !agenda::Parametro(QStringLiteral("DesativarPacienteObito")).isEmpty())
                desativaPaciente = ui::Dialogs::confirm(
                    QStringLiteral("Atenção o CID do Obito foi Preenchido, ou seja este campo deve ser preenchido\r"
                                   "quando do obito do paciente. Deseja desativar a ficha do paciente?"));
        }
    }
    return true;
}

void TCad_CPS::exigeCamposDoPlano(const QString& tipo, int kind, const QString& tipoEmpresa, const QString& principal)
{
    TDados& d = *Dados;
    db::DataSet& cps = *d.CPS1;
    const bool orcamento = texto(cps, "A_SITUACAO") == QLatin1String("5");
    for (const Obrigatorio& o : kObrigatorios) {
        db::Field* f = cps.findField(QLatin1String(o.campo));
        if (!f)
            continue;
        const bool marcado = texto(*d.Convenio, o.flag) == QLatin1String("1");
        bool exigido = marcado && !orcamento;
        const QLatin1String nome(o.campo);
        if (nome == QLatin1String("MATRICULA") && (kind == 10 || tipoEmpresa == QLatin1String("3")))
            exigido = false;
        if (nome == QLatin1String("ORIGEM") && marcado && (tipo == QLatin1String("3") || tipo == QLatin1String("7")))
            exigido = true;
        if (nome == QLatin1String("A_GUIA")) {
            const bool guiaTiss = kind == 9 || texto(*d.Convenio, "CODIGOREVISAO") == principal;
            if (guiaTiss)
                exigido = false;
            w_Guia->setToolTip(guiaTiss ? QStringLiteral("Numeração na Impressão ou Gravação da Guia TISS") : QString());
        }
        f->required = exigido;
        if (nome == QLatin1String("A_GUIA") && principal.isEmpty() && tipo != QLatin1String("7")) {
            ui::Dialogs::error(QStringLiteral("Impossivel Registro sem Codigo Principal\rFavor Preencher esse Campo"));
            w_CodAtend->setFocus();
            throw db::Abort();
        }
    }
}

void TCad_CPS::confereAlta(bool altera, const QString& tipo, int kind)
{
    TDados& d = *Dados;
    db::DataSet& cps = *d.CPS1;
    auto campo = [&cps](const char* nome) -> db::Field& { return cps.field(QLatin1String(nome)); };
    auto vazio = [&cps](const char* nome) { return texto(cps, nome).trimmed().isEmpty(); };
    const bool alta = !campo("DATASAIDA").isNull();
    const bool leitoEmergencia = priv->xLeitoEmergencia == QLatin1String("S");
    if (altera && alta && kind == 13
        && (internacao(tipo) || ((tipo == QLatin1String("1") || tipo == QLatin1String("2")) && leitoEmergencia))
        && agenda::Parametro(QStringLiteral("InstReciboParticularNaAlta")) == QLatin1String("S")) {
        db::Statement q(*d.conexoes().Fatura, d.conexoes().TransFatura);
        q.setSql(QStringLiteral("SELECT FIRST 1 INDICE FROM RECIBO WHERE CPS = :CPS "
                                "AND (EXCLUIDO IS NULL OR EXCLUIDO <> 'S')"));
        q.param(QStringLiteral("CPS")).setValue(campo("CODIGOCPS").value());
        q.execute();
        const bool temRecibo = q.next();
        q.close();
        if (!temRecibo)
            ui::Dialogs::refuse(ui::Information, QStringLiteral("Não emitido recibo para conta particular"));
    }
    if (alta && campo("DATASAIDA").asDateTime().date() >= QDate(2021, 9, 3) && vazio("SOLUCX") && kind != 8
        && kind != 10 && kind != 13) {
        d.FixaPaciente(texto(cps, "CODIGOPAC"));
        if (texto(*d.Paciente, "IDENTIDADE").trimmed().isEmpty())
            ui::Dialogs::refuse(ui::Warning, QStringLiteral("Favor completar dados cadastrais do Paciente. Identidade"));
    }
}
