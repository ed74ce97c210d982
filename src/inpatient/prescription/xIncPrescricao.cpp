/*
 * Makes a prescription for an attendance out of a template's prescription. AplicaModeloNotaMed
 * shows the dialog kept with the prescription window, which checks the target attendance and
 * passes it to GeraPrescricaoDoModelo. The copy, its date and its attachment to the attendance run
 * in one unit of work, so they are committed together. The steps after the commit narrow the
 * window's list and warn about allergies. The new number travels back through `gerada`, and the
 * caller then returns the list to the window's own attendance.
 */
#include "inpatient/prescription/xIncPrescricao.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "core/xParametros.h"
#include "data/consulta/pickers/xConsultaAPac.h"
#include "data/xDados.h"
#include "data/xMapaOcupacao.h"
#include "inpatient/prescription/xBotaoNomeado.h"
#include "inpatient/prescription/sheet/xCad_NotaMed.h"
#include "inpatient/prescription/xVerificaKitsNotaMed.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

namespace {
namespace WS_UNIDADE {

const char* const ErroGeracao = "Ocorreu um erro na Geração da Prescrição Baseada em Modelo";

// False also when the company dataset is missing, closed or empty, so outpatient attendances are
// then refused. The comparison is case-sensitive: "RJ" counts, "rj" does not.
bool empresaNoRJ(TDados& dados)
{
    db::DataSet* e = dados.Empresas;
    return e && e->active() && !e->isEmpty() && e->field(QStringLiteral("UF")).asString().trimmed() == QLatin1String("RJ");
}

// The start hour the generation needs; a missing or malformed one fails it.
int horaDoModelo()
{
    QString v;
    BuscaParametro(QStringLiteral("inicioprescricao"), v);
    bool ok = false;
    const int h = v.trimmed().toInt(&ok);
    // An empty parameter fails toInt() and is refused like "24" or "-1". The range 0 to 23 matters
    // because DataDoModelo builds a QTime from this hour, and QTime is invalid outside it.
    if (!ok || h < 0 || h > 23)
        throw std::runtime_error("inicioprescricao");
    return h;
}

// The copy and everything that makes it the target's prescription, inside the caller's
// unit: the new number.
int geraNaUnidade(TDados& dados, int modelo, int codigocps, const QDateTime& agora)
{
    const int nova = ExecutaCopiaNotaMed(dados, modelo, dados.UsuarioLogado());
    // A copy without a positive number is turned into an exception, so the caller leaves its unit
    // before commit().
    if (nova <= 0)
        throw std::runtime_error("COPIANOTAMED");
    const int hora = horaDoModelo();
    // A generated prescription is of the moment it is made, not of its template's day.
    const QDateTime datahora(agora.date(), QTime(agora.time().hour(), agora.time().minute()));
    // The count is made on the day of the new prescription, with `nova` passed along because the
    // copy already exists at this point and the rule is about the others.
    const OutrasDoDia outras = PrescricoesDoDia(dados, codigocps, datahora.date(), nova);
    const DatacaoCopia d = DataDoModelo(datahora, agora.date(), outras.quantas, outras.validade, hora);
    // The working professional owns it; it is never printed yet.
    PoeCopiaNoAtendimento(dados, nova, codigocps, dados.medicoatualsistema.trimmed().toInt(), hora, d);
    return nova;
}

}  // namespace WS_UNIDADE
}  // namespace

// Example with `hora` 7 and a prescription made on 10 March at 15:20. With no other that day it
// keeps 10 March 15:20 and its window starts from 10 March. With two others it becomes 11 March
// 07:00 and the window starts from 11 March, whatever their validity.
DatacaoCopia DataDoModelo(const QDateTime& datahora, const QDate& hoje, int outras, const QDateTime& validadeDaUnica,
                          int hora)
{
    // A single other prescription pushes the new one to tomorrow only if it is valid up to
    // tomorrow's midnight or later. Ending on 11 March 00:00 counts, ending on 10 March 23:59 does
    // not, and an invalid date leaves the new one today.
    const bool amanha =
        outras >= 2 || (outras == 1 && validadeDaUnica.isValid() && validadeDaUnica >= QDateTime(hoje.addDays(1), QTime(0, 0)));
    if (!amanha)
        return {datahora, JanelaDesde(hoje, hora)};
    // The date comes from `datahora` and the window from `hoje`, so both must be of the same day.
    // geraNaUnidade guarantees it by deriving them from one moment.
    return {QDateTime(datahora.date().addDays(1), QTime(hora, 0)), JanelaDesde(hoje.addDays(1), hora)};
}

QString PacienteDoAlvo(TDados& dados, const QString& prontuario, bool rj)
{
    bool ok = false;
    const int cps = prontuario.trimmed().toInt(&ok);
    // Text that is not a positive whole number is answered with an empty name, without a query, so
    // the caller treats it as an attendance that was not found.
    if (!ok || cps <= 0)
        return {};
    // Types 2, 3 and 7 pass in any state, while type 1 passes only when :RJ is 1. An attendance of
    // another type gives no row, and so looks the same as one that does not exist.
    return db::scalar(*dados.conexoes().Fatura,
                      QStringLiteral("SELECT P.A_NOME FROM CPS1 C INNER JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC) "
                                     "WHERE C.CODIGOCPS = :C AND (C.CODIGOPLA IN (2, 3, 7) OR (C.CODIGOPLA = 1 AND :RJ = 1))"),
                      {{QStringLiteral("C"), cps}, {QStringLiteral("RJ"), rj ? 1 : 0}}, dados.conexoes().TransFatura)
        .toString();
}

int GeraPrescricaoDoModelo(TCad_NotaMed& form, int modelo, int codigocps)
{
    namespace d = WS_UNIDADE;
    TDados& dados = form.dados();
    db::Transaction& tr = *dados.conexoes().TransFatura;
    int nova = 0;
    try {
        // The unit lives inside the try block: an exception from the copy, the start hour or the
        // dating skips commit() and reaches a handler with the unit already left.
        db::UnitOfWork unidade(tr);
        nova = d::geraNaUnidade(dados, modelo, codigocps, form.Agora());
        unidade.commit();
    } catch (const std::exception&) {
        ui::Dialogs::error(QString::fromUtf8(d::ErroGeracao));
        // Zero tells CriarClick to keep the dialog open. db::Abort has a handler of its own below,
        // with the same message and result.
        return 0;
    } catch (const db::Abort&) {
        ui::Dialogs::error(QString::fromUtf8(d::ErroGeracao));
        return 0;
    }
    // From here on the prescription is committed. An exception in these steps is outside the try
    // block, so it neither undoes the copy nor shows the generation error.
    form.EstreitaNaPrescricao(nova);
    // The kits are read from the new prescription and the patient from the target attendance,
    // which may differ from the one open in the window.
    AvisaAlergiasDosKits(dados, KitsDaPrescricao(dados, nova), PacienteDoAtendimento(dados, codigocps));
    ui::Dialogs::information(QStringLiteral("Cópia Realizada com sucesso da prescrição.\rProntuário ") +
                             QString::number(codigocps));
    return nova;
}

// ---------------------------------------------------------------- the dialog

TIncPrescricao::TIncPrescricao(TCad_NotaMed& form) : QDialog(&form), form_(form)
{
    setObjectName(QStringLiteral("IncPrescricao"));
    setWindowTitle(QStringLiteral("Gera Prescrição Medica baseado no Modelo"));
    auto* l = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    l->addLayout(topo);
    topo->addWidget(new QLabel(QStringLiteral("Gera Prescrição baseado na  prescricao nº"), this));
    w_Prescricao = new QLabel(this);
    w_Prescricao->setObjectName(QStringLiteral("w_Prescricao"));
    topo->addWidget(w_Prescricao);
    w_Modelo = new QLabel(this);
    w_Modelo->setObjectName(QStringLiteral("w_Modelo"));
    topo->addWidget(w_Modelo, 1);

    auto* alvo = new QHBoxLayout;
    l->addLayout(alvo);
    alvo->addWidget(new QLabel(QStringLiteral("Prontuário"), this));
    w_Paciente = new QLineEdit(this);
    w_Paciente->setObjectName(QStringLiteral("w_Paciente"));
    alvo->addWidget(w_Paciente);
    w_NomePac = new QLabel(this);
    w_NomePac->setObjectName(QStringLiteral("w_NomePac"));
    alvo->addWidget(w_NomePac, 1);
    auto botao = [this](QBoxLayout* linha, const QString& texto, const char* nome) {
        return BotaoNomeadoNotaMed(this, linha, texto, nome);
    };
    BotaoBuscaProntuario = botao(alvo, QStringLiteral("Busca Prontuário"), "BotaoBuscaProntuario");
    BotaoBuscaMapa = botao(alvo, QStringLiteral("Busca pelo Mapa de Ocupação"), "BotaoBuscaMapa");

    auto* botoes = new QHBoxLayout;
    l->addLayout(botoes);
    botoes->addStretch();
    BotaoCriar = botao(botoes, QStringLiteral("Criar do Modelo"), "BotaoCriar");
    BotaoFechar = botao(botoes, QStringLiteral("Fechar"), "BotaoFechar");

    // textChanged fires for setText() as well as for typing, so the create button also follows
    // numbers filled in by Prepara and by the two searches.
    connect(w_Paciente, &QLineEdit::textChanged, this, [this] { w_PacienteChange(); });
    // Leaving the box empty is not an error, so the check runs only when there is a number.
    // Otherwise the message would appear to a user merely passing through.
    ui::connect(w_Paciente, &QLineEdit::editingFinished, this, [this] {
        if (!w_Paciente->text().trimmed().isEmpty())
            w_PacienteExit();
    });
    ui::connect(BotaoBuscaProntuario, &QPushButton::clicked, this, [this] { BuscaProntuarioClick(); });
    ui::connect(BotaoBuscaMapa, &QPushButton::clicked, this, [this] { BuscaMapaClick(); });
    ui::connect(BotaoCriar, &QPushButton::clicked, this, [this] { CriarClick(); });
    connect(BotaoFechar, &QPushButton::clicked, this, &QDialog::reject);
    // No textChanged has fired yet, so this call gives the create button its initial disabled
    // state.
    w_PacienteChange();
}

TIncPrescricao::~TIncPrescricao() = default;

void TIncPrescricao::Prepara(int prescricao_, const QString& titulo, int codigocps)
{
    prescricao = prescricao_;
    // The dialog is reused, and AplicaModeloNotaMed reads `gerada` after it closes. The number of
    // an earlier run must not remain.
    gerada = 0;
    w_Prescricao->setText(QString::number(prescricao_));
    w_Modelo->setText(titulo);
    // Cleared explicitly because w_PacienteChange empties the name only when the number becomes
    // empty, and setting the same number again emits no signal at all.
    w_NomePac->clear();
    w_Paciente->setText(codigocps > 0 ? QString::number(codigocps) : QString());
}

void TIncPrescricao::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Looked up on each showing, since the dialog outlives a single use and the map function may
    // be assigned after it was built.
    BotaoBuscaMapa->setEnabled(bool(MostraMapaOcupacao()));
    // A number filled in by Prepara came without editingFinished, so its name is looked up here.
    if (!w_Paciente->text().trimmed().isEmpty())
        ui::guarded([this] { w_PacienteExit(); });
}

bool TIncPrescricao::w_PacienteExit()
{
    const QString nome =
        PacienteDoAlvo(form_.dados(), w_Paciente->text(), WS_UNIDADE::empresaNoRJ(form_.dados()));
    if (nome.isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Prontuário não encontrado"));
        w_NomePac->clear();
        w_Paciente->setFocus();
        return false;
    }
    w_NomePac->setText(nome);
    return true;
}

void TIncPrescricao::w_PacienteChange()
{
    const bool tem = !w_Paciente->text().trimmed().isEmpty();
    if (!tem)
        w_NomePac->clear();
    // Any text enables the button; whether the attendance can receive a prescription is settled by
    // the check in CriarClick.
    BotaoCriar->setEnabled(tem);
}

void TIncPrescricao::BuscaProntuarioClick()
{
    TConsultaAPac* consulta = ConsultaAPac ? ConsultaAPac : CriaConsultaAPac();
    // "0" is set beforehand and tested after the search closes, so a result left over from an
    // earlier search is not taken for a new choice.
    consulta->Resultado->setText(QStringLiteral("0"));
    ui::Modal::exec(*consulta);
    if (consulta->Resultado->text() == QLatin1String("0"))
        return;
    w_Paciente->setText(QString::number(qint64(consulta->CodigoCPSno())));
    // setText() does not emit editingFinished, so the check that shows the name is called
    // directly.
    w_PacienteExit();
}

void TIncPrescricao::BuscaMapaClick()
{
    const auto& mapa = MostraMapaOcupacao();
    if (!mapa)
        return;
    const EscolhaMapaOcupacao escolha = mapa(this);
    if (escolha.codigocps <= 0)
        return;
    w_Paciente->setText(QString::number(escolha.codigocps));
    // A choice on the map creates the prescription at once, with no further click, provided the
    // attendance passes the check.
    if (w_PacienteExit())
        CriarClick();
}

void TIncPrescricao::CriarClick()
{
    // The check is repeated here because the number may have changed since the last one. Once it
    // passes, the text is known to be a positive whole number, which the toInt() below relies on.
    if (w_Paciente->text().trimmed().isEmpty() || !w_PacienteExit())
        return;
    gerada = GeraPrescricaoDoModelo(form_, prescricao, w_Paciente->text().trimmed().toInt());
    if (gerada > 0)
        accept();
}

void AplicaModeloNotaMed(TCad_NotaMed& form, int prescricao, const QString& titulo)
{
    // One dialog per prescription window, kept with it.
    TIncPrescricao* d = form.findChild<TIncPrescricao*>(QString(), Qt::FindDirectChildrenOnly);
    // The window is the dialog's parent, so it owns it and destroys it; later calls find the same
    // one among its direct children.
    if (!d)
        d = new TIncPrescricao(form);
    d->Prepara(prescricao, titulo, form.atendimento > 0 ? form.atendimento : form.AtendimentoDoCabecalho());
    if (ui::Modal::exec(*d) != QDialog::Accepted || d->gerada <= 0)
        return;
    // The list, narrowed on the new prescription by the generation, goes back to the
    // window's attendance; standing on the new one when it is of that attendance.
    form.ListaDoAtendimento(form.atendimento);
    // When the new prescription belongs to another attendance it is not in this list, and locate()
    // has nothing to stand on.
    form.NotaMed->locate(QStringLiteral("A_NOTAMED"), d->gerada);
}
