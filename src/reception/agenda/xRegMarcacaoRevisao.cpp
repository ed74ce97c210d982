// Return visits in the appointment book: whether a stored appointment is a free return
// (for the grid), the earlier consultations shown while an appointment is typed with the
// plan's return code and the note "Revisão", the procedure lookup that follows, and the
// window of the procedures booked with the appointment.
#include <QToolButton>

#include "consultation/documents/xEscRevisao.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"
#include "reception/agenda/xRegMarcacao.h"
#include "reception/agenda/xRegMarcacaoProcedimentos.h"

namespace {

const QString kNotaRevisao = QStringLiteral("Revisão");

QString campoMarcacao(db::DataSet& d, const char* campo)
{
    return d.field(QString::fromLatin1(campo)).asString();
}

// Plans of these kinds (philanthropy, SUS) grant no return visits.
bool semRevisao(db::DataSet& convenio)
{
    const QString tipo = campoMarcacao(convenio, "FROMCONVENIO").trimmed();
    return tipo == QLatin1String("8") || tipo == QLatin1String("10");
}

}  // namespace

void TRegMarcacao::montaRevisao()
{
    // The dates are bound typed: a date as text would be read month first by the engine.
    ArqRevisao = novoDataSet("ArqRevisao", {QStringLiteral("SELECT CODIGOCPS FROM CONSULTAREVISAORESUMO(:CODIGOCPS, "
                                                           ":CONVENIO, :DATA, :MEDRESP)")});
    db::DataSet* marcacao = &*Dados->Marcacao;
    // A reopened day or a saved row may answer otherwise.
    ui::connect(marcacao, &db::DataSet::layoutChanged, this, [this] { EsqueceRevisoes(); });
    ui::connect(marcacao, &db::DataSet::stateChanged, this, [this] { EsqueceRevisoes(); });
    ui::connect(SpeedButton12, &QToolButton::clicked, this, [this] { SpeedButton12Click(); });
    ui::connect(SpeedButton22, &QToolButton::clicked, this, [this] { SpeedButton22Click(); });
}

void TRegMarcacao::EsqueceRevisoes()
{
    revisoes_.clear();
}

bool TRegMarcacao::ExisteRevisao()
{
    db::DataSet& m = *Dados->Marcacao;
    if (!m.active() || m.isEmpty() || m.state() != db::State::Browse)
        return false;
    return RevisaoDaMarcacao(m);
}

bool TRegMarcacao::RevisaoDaMarcacao(db::DataSet& m)
{
    const qint64 paciente = m.field(QStringLiteral("CODIGOPAC")).asLargeInt();
    const int medico = m.field(QStringLiteral("A_MEDICOS")).asInteger();
    if (paciente == 0 || medico == 0)
        return false;
    const int numero = m.field(QStringLiteral("NUMERO")).asInteger();
    const auto guardada = revisoes_.constFind(numero);
    if (guardada != revisoes_.constEnd())
        return guardada.value();
    ArqRevisao->close();
    ArqRevisao->param(QStringLiteral("CODIGOCPS")).setValue(paciente);
    ArqRevisao->param(QStringLiteral("CONVENIO")).setValue(m.field(QStringLiteral("CONVENIO")).value());
    ArqRevisao->param(QStringLiteral("DATA")).setValue(QDateTime(m.field(QStringLiteral("DATA")).asDate(), QTime(0, 0)));
    ArqRevisao->param(QStringLiteral("MEDRESP")).setValue(medico);
    ArqRevisao->open();
    ++ConsultasDeRevisao;
    const bool existe = !ArqRevisao->isEmpty();
    ArqRevisao->close();
    revisoes_.insert(numero, existe);
    return existe;
}

bool TRegMarcacao::mostraRevisao()
{
    db::DataSet& m = *Dados->Marcacao;
    db::DataSet& c = *Dados->Convenio;
    if (!EscRevisao)
        EscRevisao = std::make_unique<TEscRevisao>(*Dados, this);
    EscRevisao->vemdaonde = QStringLiteral("Marcacao");
    if (EscRevisao->Abre(m.field(QStringLiteral("CODIGOPAC")).asInteger(), m.field(QStringLiteral("CONVENIO")).asInteger(),
                         m.field(QStringLiteral("DATA")).asDate(), m.field(QStringLiteral("A_MEDICOS")).asInteger()) == 0)
        return false;
    const bool notaFica = parametro("EscreveOBSMarcacao") == QLatin1String("S") &&
                          !campoMarcacao(m, "OBSERVACAO").isEmpty();
    if (!notaFica) {
        const QString revisao = campoMarcacao(c, "CODIGOREVISAO").trimmed();
        const QString procedimento = campoMarcacao(m, "CODIGOAMB");
        if (!revisao.isEmpty() && (procedimento.isEmpty() || procedimento == campoMarcacao(c, "PADRAOCONSULTA")))
            m.field(QStringLiteral("CODIGOAMB")).setValue(revisao);
        m.field(QStringLiteral("OBSERVACAO")).setValue(kNotaRevisao);
    }
    ui::Modal::exec(*EscRevisao);
    return true;
}

void TRegMarcacao::VerificaRevisao()
{
    db::DataSet& m = *Dados->Marcacao;
    if (!m.active() || m.state() == db::State::Browse)
        return;
    if (m.field(QStringLiteral("CODIGOPAC")).asLargeInt() <= 0 || m.field(QStringLiteral("CONVENIO")).isNull() ||
        m.field(QStringLiteral("STATUS")).asInteger() > 10)
        return;
    agenda::PosicionaConvenio(*Dados, m.field(QStringLiteral("CONVENIO")).asInteger());
    db::DataSet& c = *Dados->Convenio;
    if (semRevisao(c) || !mostraRevisao())
        return;
    ui::Dialogs::warning(QStringLiteral("Defina o Código de Revisão\rou Novo procedimento!"));
    SpeedButton12Click();
    const QString revisao = campoMarcacao(c, "CODIGOREVISAO").trimmed();
    if (revisao.isEmpty() || campoMarcacao(m, "OBSERVACAO") != kNotaRevisao)
        return;
    // Another procedure than the plan's return code is not a return.
    if (campoMarcacao(m, "CODIGOAMB") != revisao)
        m.field(QStringLiteral("OBSERVACAO")).clear();
}

void TRegMarcacao::SpeedButton12Click()
{
    BuscaProcedimento(QString());
}

void TRegMarcacao::SpeedButton22Click()
{
    db::DataSet& m = *Dados->Marcacao;
    if (!m.active() || m.isEmpty())
        return;
    // The list belongs to a stored appointment.
    if (m.state() == db::State::Edit || m.state() == db::State::Insert)
        m.post();
    if (!RegMarcacaoProcedimentos)
        RegMarcacaoProcedimentos = std::make_unique<TRegMarcacaoProcedimentos>(*Dados, this);
    RegMarcacaoProcedimentos->Mostra();
}
