/*
 * Locks a prescription and, on its first lock, does the exam work that follows: worklist requests,
 * appointments, authorizations and charges. TravaPrescricao reads the header once, applies the
 * date limit, gets the user's confirmation and collects the justifications before it writes the
 * lock. The writes then share one unit of work, in which the worklist requests come first because
 * the appointments look them up by exam row. A refusal there is thrown and skips the commit, while
 * a refused charge only leaves a message for the end.
 */
#include "inpatient/prescription/xTravaPrescricao.h"

#include <QPlainTextEdit>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <memory>
#include <optional>

#include "core/xParametros.h"
#include "data/agenda/xAgendaComum.h"
#include "data/agenda/xPedidosDicom.h"
#include "data/agenda/xRegrasPedidoExame.h"
#include "data/xCobrancaExame.h"
#include "data/xDados.h"
#include "inpatient/prescription/sheet/xCad_NotaMed.h"
#include "inpatient/prescription/xJustificativa.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"

// Returns a reference to the one stored function, so assigning to the result installs the
// authorization step. While it is empty, pedidosAMarcar asks for no justification and marcaPedidos
// requests no authorization.
std::function<int(TDados&, const PedidoAutorizacaoExame&)>& SolicitaAutorizacaoExame()
{
    static std::function<int(TDados&, const PedidoAutorizacaoExame&)> gancho;
    return gancho;
}

// Gives the name of the parameter that holds the professional for the code's imaging group, or an
// empty string when the code gets no appointment. Codes are compared as text, which matches
// numeric order only because both sides have eight characters; hence the size test. "40805018"
// lies between 40801128 and 40812995 and gives AgendaRXPacInterno, while the seven characters of
// "4080501" give nothing.
QString AgendaDoGrupoImagem(const QString& codigoAMB)
{
    const QString c = codigoAMB.trimmed();
    if (c.size() != 8)
        return {};
    const auto entre = [&c](const char* a, const char* b) { return c >= QLatin1String(a) && c <= QLatin1String(b); };
    if (entre("32000000", "32999999") || entre("40801128", "40812995"))
        return QStringLiteral("AgendaRXPacInterno");
    if (entre("33010013", "33010242") || entre("40902064", "40902129"))
        return QStringLiteral("AgendaUSPacInterno");
    if (entre("34010010", "34999999") || entre("41001109", "41002016"))
        return QStringLiteral("AgendaTCPacInterno");
    if (entre("36010014", "36999999") || entre("41101120", "41101170"))
        return QStringLiteral("AgendaRMPacInterno");
    return {};
}

namespace {
namespace WS_UNIDADE {

// Only a capital S, spaces aside, turns a parameter on; a blank one counts as off.
bool ligado(const char* chave)
{
    return ValorParametro(QString::fromLatin1(chave)).trimmed() == QLatin1String("S");
}

// A parameter that holds a whole number; the bed board's wording when it does not.
std::optional<int> inteiro(const QString& chave, int vazio)
{
    // Three outcomes the callers must keep apart: " 3 " gives 3, a blank gives `vazio`, and "3x"
    // shows the error and gives no value, on which the caller has to stop.
    const QString v = ValorParametro(chave).trimmed();
    if (v.isEmpty())
        return vazio;
    bool ok = false;
    const int n = v.toInt(&ok);
    if (!ok) {
        ui::Dialogs::error(QStringLiteral("'") + v + QStringLiteral("' não é um número inteiro válido"));
        return std::nullopt;
    }
    return n;
}

// One request of the prescription as steps 8 and 10 see it.
struct Pedido {
    qint64 sequencia = 0;   // 0: a worklist request this run will make
    QString codigo, nome;
    int codigoServ = 0;
    int quantidade = 1;
    bool deExame = false;   // made for an exam row (CPS6.EXAME)
    QString justificativa;  // for an exam the plan authorizes
    qint64 exame = 0;       // of a worklist request this run makes: its exam row
};

struct Exame {
    qint64 sequencia = 0;
    QString codigo;
    // Settled once in examesDaPrescricao. pedidosAMarcar and pedeDicom both go by it, so each
    // request announced for justification is also one that gets made.
    bool pedidoDicom = false;   // gets its worklist request in this run
};

// A snapshot taken before the lock. `travada` is not updated by this run, so refusals can answer
// with the state the prescription had when it was read.
struct Cabecalho {
    int prescricao = 0, codigocps = 0, medico = 0, convenio = 0, tipo = 0;
    qint64 paciente = 0;
    QDateTime datahora;
    bool travada = false;
};

// Requests already stored in CPS6. The left join keeps one whose service is not found, with a
// blank name, and a null QTDE counts as 1. `exame` stays 0 here, as it serves only requests still
// to be made.
QList<Pedido> pedidosDaPrescricao(TDados& d, int prescricao)
{
    QList<Pedido> r;
    db::Statement q(*d.CPS6->database(), d.CPS6->transaction());
    q.setSql(QStringLiteral("SELECT P.SEQUENCIA, P.CODIGOAMB, S.A_NOME, P.CODIGOSERV, P.QTDE, P.EXAME FROM CPS6 P "
                            "LEFT JOIN SERVICOS S ON (S.CODIGOSERV = P.CODIGOSERV) WHERE P.PRESCRICAO = :N "
                            "ORDER BY P.SEQUENCIA"));
    q.param(QStringLiteral("N")).setValue(prescricao);
    q.execute();
    while (q.next())
        r.append({q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2).toString(), q.value(3).toInt(),
                  q.value(4).isNull() ? 1 : q.value(4).toInt(), !q.value(5).isNull(), {}});
    return r;
}

// The plan's rows hold code ranges with both ends included, and one matching row with AUTORIZA 'S'
// is enough. A range from 40801000 to 40899999 covers 40805018.
bool autoriza(TDados& d, int convenio, const QString& codigo)
{
    return !agenda::Valor(d,
                          QStringLiteral("SELECT FIRST 1 1 FROM SERVCONVENIO WHERE CONVENIO = :C AND CODIGOAMB1 <= :A "
                                         "AND CODIGOAMB2 >= :A AND AUTORIZA = 'S'"),
                          {{QStringLiteral("C"), convenio}, {QStringLiteral("A"), codigo}})
                .isNull();
}

// The justification of one exam; false when the user cancelled.
bool pedeJustificativa(TCad_NotaMed& f, Pedido& p)
{
    // Justificativa() hands out the form's own pointer by reference, so the dialog created for the
    // first exam is kept there and used again for the next ones. That is why the memo is cleared
    // each time.
    if (!f.Justificativa())
        f.Justificativa() = new TJustificativa(&f);
    TJustificativa& j = *f.Justificativa();
    j.Memo1->clear();
    j.PanelItem->setText(p.nome);
    j.BotaoCancela->show();
    // The memo starts empty, so the dialog is shown at least once. Accepting it blank brings the
    // warning and the dialog again; only a text or a cancel ends the loop.
    while (j.Texto().trimmed().isEmpty()) {
        if (ui::Modal::exec(j) != QDialog::Accepted)
            return false;
        if (j.Texto().trimmed().isEmpty())
            ui::Dialogs::warning(QStringLiteral("Procedimento/Exame precisa de Justificativa para ser faturado!\rFavor "
                                                "preencher justificativa para que prescrição possa ser liberada."));
    }
    p.justificativa = j.Texto();
    return true;
}

// Positions the shared professional list on the professional, as the booking rule reads it.
bool posicionaProfissional(TDados& d, int medico)
{
    db::DataSet& m = *d.PesquisaMed;
    if (!m.active())
        m.open();
    return m.locate(QStringLiteral("A_MEDICOS"), medico);
}

// Books one request for the current date and minute, as an extra appointment of the inpatient. It
// throws when the professional is not in the list or the booking fails, which stops the whole lock
// and not just this appointment.
void marca(TDados& d, const Cabecalho& c, const Pedido& p, int profissional, const QVariant& dicom)
{
    if (!posicionaProfissional(d, profissional)) {
        ui::Dialogs::warning(QStringLiteral("Favor Selecionar um Profissional antes de abrir um horário"));
        throw db::Abort();
    }
    db::DataSet& m = *d.Marcacao;
    const bool vem = d.VemPrescricao;
    d.VemPrescricao = true;
    // Puts the flag back to its earlier value on every way out, exceptions included. It is raised
    // before the append so that it already holds while the fields are set and the record is
    // posted.
    const std::unique_ptr<bool, std::function<void(bool*)>> volta(&d.VemPrescricao, [vem](bool* b) { *b = vem; });
    try {
        if (!m.active())
            m.open();
        const QDateTime agora = QDateTime::currentDateTime();
        m.append();
        m.field(QStringLiteral("DATA")).setValue(QDateTime(agora.date(), QTime(0, 0)));
        // Seconds are dropped: 14:35:52 is booked as 14:35.
        m.field(QStringLiteral("HORA")).setValue(agenda::HoraDoDia(QTime(agora.time().hour(), agora.time().minute())));
        m.field(QStringLiteral("OBSERVACAO")).setValue(QStringLiteral("Paciente Internado"));
        m.field(QStringLiteral("CONVENIO")).setValue(c.convenio);
        m.field(QStringLiteral("TELEFONE")).setValue(
            agenda::Valor(d, QStringLiteral("SELECT TELEFONE FROM PACIENTE WHERE CODIGOPAC = :P"),
                          {{QStringLiteral("P"), c.paciente}}));
        m.field(QStringLiteral("A_MEDICOS")).setValue(profissional);
        m.field(QStringLiteral("CODIGOPAC")).setValue(c.paciente);
        m.field(QStringLiteral("CODIGOAMB")).setValue(p.codigo);
        m.field(QStringLiteral("EXTRA")).setValue(QStringLiteral("S"));
        m.field(QStringLiteral("CODIGOCPS")).setValue(c.codigocps);
        m.field(QStringLiteral("DICOM")).setValue(dicom);
        m.post();
    } catch (...) {
        // The shared dataset must not be left with a half-filled record. The exception goes on
        // afterwards, so that TravaPrescricao skips its commit.
        if (m.state() == db::State::Insert || m.state() == db::State::Edit)
            m.cancel();
        throw;
    }
}

// True when the prescription orders nothing: no line in any of its item lists.
bool semItens(TDados& d, int prescricao)
{
    // The item tables come in two groups because the column that points to the prescription is
    // A_NOTAMED in the first and PRESCRICAO in the second. A new item table must join the right
    // group, or a prescription with lines only there would be taken for empty.
    QStringList partes;
    for (const char* t : {"NOTAMED2", "NOTAMED3"})
        partes << QStringLiteral("SELECT 1 AS UM FROM %1 WHERE A_NOTAMED = :N").arg(QString::fromLatin1(t));
    for (const char* t : {"NOTAMED4", "NOTAMED5", "NOTAMED6", "NOTAMED8", "NOTAMED9", "NOTAMED10", "NOTAMED12",
                          "NOTAMED13", "NOTAMEDDIETA"})
        partes << QStringLiteral("SELECT 1 AS UM FROM %1 WHERE PRESCRICAO = :N").arg(QString::fromLatin1(t));
    return agenda::Valor(d, QStringLiteral("SELECT FIRST 1 1 FROM (") + partes.join(QStringLiteral(" UNION ALL ")) +
                                QStringLiteral(") X"),
                         {{QStringLiteral("N"), prescricao}})
        .isNull();
}

void recusaTrava()
{
    ui::Dialogs::information(QStringLiteral("A prescrição não foi travada."));
}

// The prescription's header and its attendance's plan, patient and type, as stored; none
// when the prescription is gone.
std::optional<Cabecalho> leCabecalho(TDados& d, int prescricao)
{
    // The inner join means a prescription whose attendance is not found also reads as none.
    const QVariantMap r = agenda::Linha(
        d,
        QStringLiteral("SELECT N.IMPRESSO, N.DATAHORA, N.A_MEDICOS, N.CODIGOCPS, C.CONVENIO, C.CODIGOPAC, C.CODIGOPLA "
                       "FROM NOTAMED N INNER JOIN CPS1 C ON (C.CODIGOCPS = N.CODIGOCPS) WHERE N.A_NOTAMED = :N"),
        {{QStringLiteral("N"), prescricao}});
    if (r.isEmpty())
        return std::nullopt;
    Cabecalho c;
    c.prescricao = prescricao;
    c.travada = r.value(QStringLiteral("IMPRESSO")).toString().trimmed() == QLatin1String("S");
    c.datahora = r.value(QStringLiteral("DATAHORA")).toDateTime();
    c.medico = r.value(QStringLiteral("A_MEDICOS")).toInt();
    c.codigocps = r.value(QStringLiteral("CODIGOCPS")).toInt();
    c.convenio = r.value(QStringLiteral("CONVENIO")).toInt();
    c.paciente = r.value(QStringLiteral("CODIGOPAC")).toLongLong();
    c.tipo = r.value(QStringLiteral("CODIGOPLA")).toInt();
    return c;
}

// Whether the date limit lets the prescription be locked: the installation sets one
// ("diasparaprescricao"), and a prescription dated past it needs the parameter's leave or
// the user's super access; refused with its message.
bool podeTravarNaData(TDados& d, const Cabecalho& c)
{
    // A blank parameter means one day; a value that is not a number has already been reported, and
    // the lock is refused.
    const auto dias = inteiro(QStringLiteral("diasparaprescricao"), 1);
    if (!dias)
        return false;
    const QDate servidor = agenda::Valor(d, QStringLiteral("SELECT CURRENT_DATE FROM RDB$DATABASE"), {}).toDate();
    // The limit is midnight at the start of the last day allowed, by the database's date. With 1
    // day and a server date of 10 March it is 11 March 00:00: a prescription dated then passes,
    // one dated 11 March 08:00 needs the leave. The user is looked up only when the date is past
    // the limit and the parameter gives no leave.
    if (c.datahora > QDateTime(servidor.addDays(*dias), QTime(0, 0)) && !ligado("permiteprescicaopost") &&
        agenda::Valor(d, QStringLiteral("SELECT SUPERACESSO2 FROM USUARIOS WHERE CODIGO = :U"),
                      {{QStringLiteral("U"), d.UsuarioLogado()}})
                .toString()
                .trimmed() == QLatin1String("N")) {
        ui::Dialogs::error(QStringLiteral("Não é permitida a trava com data posterior\rDe acordo com os parametro: "
                                          "diasparaprescricao"));
        return false;
    }
    return true;
}

// The offer, the question and the password: none when the lock goes on, else what the
// lock answers. The button says why it does not offer the lock: nothing was prescribed
// yet, or everything is locked already.
std::optional<bool> confirmaTrava(TCad_NotaMed& f, const OpcoesTrava& opcoes, const Cabecalho& c,
                                  const std::function<void()>& atualiza)
{
    TDados& d = f.dados();
    // Lines without a part let a prescription that is already locked go through again, so that
    // they can be numbered.
    const bool semParte = f.ExisteItemSemParcela(c.prescricao);
    if (opcoes.pergunta) {
        if (!c.travada && semItens(d, c.prescricao)) {
            ui::Dialogs::information(QStringLiteral("Prescrição sem itens!\rInclua os itens antes de travar."));
            return false;
        }
        const QString modo = ValorParametro(QStringLiteral("TravaPrescricao")).trimmed();
        // The parameter offers the lock only for an unlocked prescription, while lines without a
        // part bring the offer whatever the parameter says. A locked prescription with every line
        // numbered is therefore never offered.
        const bool oferece = ((modo == QLatin1String("S") || modo == QLatin1String("V")) && !c.travada) || semParte;
        if (!oferece) {
            if (c.travada)
                ui::Dialogs::information(QStringLiteral("Prescrição já travada!"));
            else
                recusaTrava();
            atualiza();
            return c.travada;
        }
        if (!ui::Dialogs::ask(QStringLiteral("A prescrição somente poderá ser aprazada após travamento.\rDeseja travar a "
                                             "Prescrição agora?"),
                              ui::Information)) {
            atualiza();
            return c.travada;
        }
        // The password is asked unless the parameter is exactly N, so a blank one asks too.
        // Without a confirmed user the answer is the state as read: true for a prescription that
        // was already locked.
        if (ValorParametro(QStringLiteral("SenhaNaPrescricao")).trimmed() != QLatin1String("N") &&
            f.ConfirmaUsuario() <= 0)
            return c.travada;
    } else {
        // The print decided on the lock; the password is still the lock's own step.
        if (c.travada && !semParte)
            return true;
        if (ValorParametro(QStringLiteral("SenhaNaPrescricao")).trimmed() != QLatin1String("N") &&
            f.ConfirmaUsuario() <= 0)
            return c.travada;
    }
    // No value means go on with the lock; any value is the final answer of TravaPrescricao.
    return std::nullopt;
}

// The prescription's exam rows, newest first, or in the list's order when the user sorted it.
QList<Exame> examesDaPrescricao(TCad_NotaMed& f, const Cabecalho& c)
{
    QList<Exame> exames;
    db::DataSet& n = *f.NotaMed;
    db::Statement q(*n.database(), n.transaction());
    // The subquery is null when the exam has no request in CPS6 yet. Only such an exam can be
    // marked for a worklist request, so locking does not ask twice for the same row.
    q.setSql(QStringLiteral("SELECT E.SEQUENCIA, E.CODIGOAMB, (SELECT FIRST 1 1 FROM CPS6 P WHERE P.EXAME = E.SEQUENCIA) "
                            "FROM NOTAMED3 E WHERE E.A_NOTAMED = :N ORDER BY E.SEQUENCIA DESC"));
    q.param(QStringLiteral("N")).setValue(c.prescricao);
    q.execute();
    while (q.next()) {
        const QString codigo = q.value(1).toString().trimmed();
        exames.append({q.value(0).toLongLong(), codigo,
                       q.value(2).isNull() && TPedidosDicom::Numera() && TPedidosDicom::RaioX(codigo)});
    }
    QList<Exame> naLista;
    db::DataSet& n3 = *f.NotaMed3;
    // The list is walked only in browse state, so that moving through it cannot disturb a row
    // being edited. The bookmark returns the user to the same row.
    if (n3.active() && !n3.isEmpty() && n3.state() == db::State::Browse) {
        const db::Bookmark marca = n3.bookmark();
        for (n3.first(); !n3.eof(); n3.next())
            for (const Exame& e : exames)
                if (e.sequencia == n3.field(QStringLiteral("SEQUENCIA")).asLargeInt())
                    naLista.append(e);
        n3.gotoBookmark(marca);
        // The list's order is taken only when it covers all the stored rows. With three exams
        // stored and two on screen, the stored order stays, and no exam is lost.
        if (naLista.size() == exames.size())
            exames = naLista;
    }
    return exames;
}

// The requests to appoint: the prescription's own and one per exam the worklist numbers,
// each justified where the plan asks for an authorization; false when a justification
// was refused.
bool pedidosAMarcar(TCad_NotaMed& f, const Cabecalho& c, const QList<Exame>& exames, QList<Pedido>& pedidos)
{
    TDados& d = f.dados();
    pedidos = pedidosDaPrescricao(d, c.prescricao);
    // These requests have no CPS6 row until pedeDicom runs, so they are entered with sequence 0
    // and their exam row, by which marcaPedidos finds them later.
    for (const Exame& e : exames)
        if (e.pedidoDicom)
            pedidos.append({0, e.codigo,
                            agenda::Valor(d, QStringLiteral("SELECT FIRST 1 A_NOME FROM SERVICOS WHERE A_CODAMB = :A"),
                                          {{QStringLiteral("A"), e.codigo}})
                                .toString(),
                            0, 1, true, {}, e.sequencia});
    // Without the authorization hook a justification would have no use, so none is asked.
    // Cancelling one of them gives up the whole lock, while nothing of it has been written.
    if (SolicitaAutorizacaoExame())
        for (Pedido& p : pedidos)
            if (autoriza(d, c.convenio, p.codigo) && !pedeJustificativa(f, p))
                return false;
    return true;
}

// The worklist requests, one DICOM number for the run.
void pedeDicom(TDados& d, const Cabecalho& c, const QList<Exame>& exames)
{
    // Uses the rules object that already hangs on the data module, or a temporary one. The
    // temporary is declared before `dicom`, which refers to it, and so is destroyed after it.
    TRegrasPedidoExame* regras = d.findChild<TRegrasPedidoExame*>();
    std::unique_ptr<TRegrasPedidoExame> semRegras;
    if (!regras) {
        semRegras = std::make_unique<TRegrasPedidoExame>(d);
        regras = semRegras.get();
    }
    TPedidosDicom dicom(d, *regras, c.prescricao);
    for (const Exame& e : exames)
        if (e.pedidoDicom)
            dicom.Inclui(e.codigo, e.sequencia);
}

// Appointments and authorizations of the prescription's requests.
void marcaPedidos(TDados& d, const Cabecalho& c, const QList<Pedido>& pedidos)
{
    for (const Pedido& p0 : pedidos) {
        Pedido p = p0;
        // By now pedeDicom has run, so the row can be found by its exam. If there is none, the
        // sequence stays 0 and the appointment goes without a DICOM number.
        if (p.sequencia == 0) {
            // The request the worklist step made for this exam row.
            const QVariantMap r = agenda::Linha(d, QStringLiteral("SELECT SEQUENCIA, CODIGOSERV FROM CPS6 WHERE EXAME = :E"),
                                                {{QStringLiteral("E"), p.exame}});
            p.sequencia = r.value(QStringLiteral("SEQUENCIA")).toLongLong();
            p.codigoServ = r.value(QStringLiteral("CODIGOSERV")).toInt();
        }
        const QVariant dicomDoPedido =
            p.sequencia ? agenda::Valor(d, QStringLiteral("SELECT DICOM FROM CPS6 WHERE SEQUENCIA = :S"),
                                        {{QStringLiteral("S"), p.sequencia}})
                        : QVariant();
        const QString grupo = AgendaDoGrupoImagem(p.codigo);
        if (!grupo.isEmpty()) {
            // A blank or zero parameter means the group is not booked and the request goes on to
            // the authorization. A value that is not a number stops the whole lock, its message
            // having been shown.
            const auto profissional = inteiro(grupo, 0);
            if (!profissional)
                throw db::Abort();
            if (*profissional > 0)
                marca(d, c, p, *profissional, dicomDoPedido);
        }
        // A justification is present only where pedidosAMarcar found that the plan asks for an
        // authorization, so its text also serves as the mark for requesting one.
        if (!p.justificativa.isEmpty() && SolicitaAutorizacaoExame()) {
            PedidoAutorizacaoExame a;
            a.codigocps = c.codigocps;
            a.medico = c.medico;
            a.codigoServ = p.codigoServ;
            a.codigoAMB = p.codigo;
            a.quantidade = p.quantidade;
            a.justificativa = p.justificativa;
            SolicitaAutorizacaoExame()(d, a);
        }
    }
}

// The charges, each exam alone; only the accounts with treatment periods are the lock's
// to charge. The messages of the refused charges.
QStringList cobraExames(TDados& d, const Cabecalho& c, const QList<Exame>& exames)
{
    QStringList naoCobrados;
    const bool internamento = ContaPeloTipoAtendimento(c.tipo) == ContaDoExame::Internamento;
    const bool semContaExames = ligado("InstSemContaExamesTrava");
    // Requests are charged only with LancaProcExameConta on and both of the installation's
    // exemptions off. The list is read again from CPS6, so it shows the requests as they stand
    // after the worklist step.
    if (internamento && ligado("LancaProcExameConta") && !semContaExames && !ligado("InstSemContaPedidosExame"))
        for (const Pedido& p : pedidosDaPrescricao(d, c.prescricao)) {
            // A request made for an exam row is left out, because the second loop charges that
            // exam by its own row; charging both would bill it twice.
            if (p.deExame)
                continue;
            ExameACobrar e{OrigemExame::CPS6, p.sequencia, c.codigocps, p.codigo, {}, c.datahora, c.medico,
                           p.quantidade, {}};
            const Cobranca r = CobraExameUmaVez(d, e, ContaDoExame::Internamento, false);
            if (r.resultado == ResultadoCobranca::Recusado)
                naoCobrados << r.mensagem;
        }
    // The prescription's exam rows depend on fewer parameters than the requests above: only
    // InstSemContaExamesTrava keeps them off the account.
    if (internamento && !semContaExames)
        for (const Exame& ex : exames) {
            ExameACobrar e{OrigemExame::NotaMed3, ex.sequencia, c.codigocps, ex.codigo, {}, c.datahora, c.medico, 1, {}};
            const Cobranca r = CobraExameUmaVez(d, e, ContaDoExame::Internamento, false);
            if (r.resultado == ResultadoCobranca::Recusado)
                naoCobrados << r.mensagem;
        }
    return naoCobrados;
}

}  // namespace WS_UNIDADE
}  // namespace

// Answers whether the prescription is locked: true after a successful run, otherwise the state it
// had when read, or false when there is no prescription to work on. A run over a locked
// prescription can still number its new lines, but does none of the exam work.
bool TravaPrescricao(TCad_NotaMed& f, const OpcoesTrava& opcoes)
{
    namespace x = WS_UNIDADE;
    TDados& d = f.dados();
    db::DataSet& n = *f.NotaMed;
    if (!n.active() || n.isEmpty())
        return false;
    // A line being typed is saved first (its rules may refuse).
    if (f.NotaMed2->state() == db::State::Edit || f.NotaMed2->state() == db::State::Insert)
        f.NotaMed2->post();

    const std::optional<x::Cabecalho> lido = x::leCabecalho(d, n.field(QStringLiteral("A_NOTAMED")).asInteger());
    if (!lido)
        return false;
    const x::Cabecalho& c = *lido;
    const auto atualiza = [&f, &n] { f.dados().PacienteAfterPost(n); };

    // The date rule comes before any question, so the user is not asked for a password on a lock
    // that would be refused.
    if (!x::podeTravarNaData(d, c))
        return c.travada;
    if (const std::optional<bool> resposta = x::confirmaTrava(f, opcoes, c, atualiza))
        return *resposta;

    // What the first run does with the exams, settled (and justified) before any write.
    const bool primeira = !c.travada;
    QList<x::Exame> exames;
    QList<x::Pedido> pedidos;
    const bool marcaExames = x::ligado("MarcarExamePacInternado");
    // The dialogs for the justifications are open here and not inside the unit of work, which
    // therefore never waits for the user.
    if (primeira) {
        exames = x::examesDaPrescricao(f, c);
        if (marcaExames && !x::pedidosAMarcar(f, c, exames, pedidos))
            return false;
    }

    // The lock, the parts, the requests, the appointments and the charges: one unit of work.
    QStringList naoCobrados;
    bool recusada = false;
    QString erro;
    try {
        db::Database& banco = *n.database();
        db::Transaction& tr = *n.transaction();
        db::UnitOfWork unidade(tr);
        // The condition makes the lock a one-time change: a null IMPRESSO counts as unlocked, and
        // the row count tells whether this run is the one that locked it.
        const int travou = db::exec(banco,
                                    QStringLiteral("UPDATE NOTAMED SET IMPRESSO = 'S', DATAHORATRAVA = CURRENT_TIMESTAMP "
                                                   "WHERE A_NOTAMED = :N AND IMPRESSO IS DISTINCT FROM 'S'"),
                                    {{QStringLiteral("N"), c.prescricao}}, &tr);
        // All lines still without a part get the same next number; those already numbered keep
        // theirs.
        if (opcoes.numeraParte)
            db::exec(banco, QStringLiteral("UPDATE NOTAMED2 SET PARCELA = :P WHERE A_NOTAMED = :N AND PARCELA IS NULL"),
                     {{QStringLiteral("P"), f.ProximaParcela(c.prescricao).toInt()}, {QStringLiteral("N"), c.prescricao}},
                     &tr);
        // Another workstation locked it since it was read: its run did the exam work.
        if (primeira && travou == 1) {
            d.PosicionaNaChave(*d.CPS1, c.codigocps);
            // Must precede marcaPedidos, which looks up the requests made here by their exam row.
            x::pedeDicom(d, c, exames);
            if (marcaExames)
                x::marcaPedidos(d, c, pedidos);
            agenda::PosicionaConvenio(d, c.convenio);
            naoCobrados = x::cobraExames(d, c, exames);
        }
        unidade.commit();
    } catch (const db::Abort&) {
        // No text is kept, so only the general notice that the prescription was not locked
        // follows.
        recusada = true;   // the refusing rule showed why
    } catch (const db::EngineError& e) {
        recusada = true;
        erro = e.text();
    } catch (const db::DataError& e) {
        recusada = true;
        erro = e.message();
    }
    if (recusada) {
        if (!erro.isEmpty())
            ui::Dialogs::error(erro);
        x::recusaTrava();
        atualiza();
        return c.travada;
    }
    atualiza();
    for (db::DataSet* ds : {f.NotaMed2, f.NotaMed3})
        if (ds->active())
            f.dados().PacienteAfterPost(*ds);
    // The refused charges are shown after the commit: the lock stands and the answer is still
    // true.
    if (!naoCobrados.isEmpty())
        ui::Dialogs::error(naoCobrados.join(QStringLiteral("\r")));
    return true;
}
