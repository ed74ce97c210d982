// Moving the ordered exams into the account: by the button, the orders of the tab shown
// (one prescription or request of a non-inpatient attendance; the day's requests or one
// prescription of an inpatient), or one row by a double click. Every row goes through the
// charge-once rule: its item and its import key are written together, a row already
// charged is skipped, and a refused row stops the move where it stands.
#include <QComboBox>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <optional>

#include "data/agenda/xAgendaComum.h"
#include "data/xCobrancaExame.h"
#include "data/xDados.h"
#include "inpatient/prescription/xDrenarExames.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// Both texts hold UTF-8 accents in narrow literals, so their users go through QString::fromUtf8;
// '\r' breaks the line in the dialog.
const char* const perguntaImporta = "O procedimento irá importar dados do Exame.\rTem Certeza?";
const char* const naoEncontrado = "Procedimento não encontrado na tabela de Exames\rImpossivel importar";

// A time of day as the account's time columns keep it.
QDateTime horaDrenar(const QTime& t)
{
    // Day zero of OLE dates carries a bare time, and the seconds are dropped: 14:35:50 is kept as
    // 1899-12-30 14:35:00.
    return QDateTime(QDate(1899, 12, 30), QTime(t.hour(), t.minute()));
}

// The typed time of a 99:99 box: filled when it holds a digit; nothing when blank.
bool horaDaCaixaDrenar(const QLineEdit* caixa, std::optional<QTime>& hora)
{
    const QString texto = caixa->text().trimmed();
    hora.reset();
    // A blank box is not an error: the result is true with hora left empty, and valores() picks
    // the default. False is kept for a typed time that cannot be read.
    if (!texto.contains(QRegularExpression(QStringLiteral("\\d"))))
        return true;
    // The format wants two digits on each side, so "08:30" passes while "25:10" or a half-filled
    // "8:" is refused with a notice.
    const QTime t = QTime::fromString(texto, QStringLiteral("HH:mm"));
    if (!t.isValid()) {
        ui::Dialogs::error(QStringLiteral("'%1' não é uma hora válida").arg(caixa->text()));
        return false;
    }
    hora = t;
    return true;
}

}  // namespace WS_UNIDADE
}  // namespace

// Asks the same rule that move() uses to choose the account, so the path taken by the button and
// the account written to agree.
bool TDrenarExames::internado() const
{
    return ContaPeloTipoAtendimento(tipoAtendimento()) == ContaDoExame::Internamento;
}

// Besides returning the plan's price table and FROMCONVENIO, this moves the shared plan list, so
// it must run before items are charged. With CPS1 closed or empty the plan code falls back to 0.
QVariantMap TDrenarExames::planoDoAtendimento() const
{
    db::DataSet& cps1 = *dados_.CPS1;
    const int convenio = cps1.active() && !cps1.isEmpty() ? cps1.field(QStringLiteral("CONVENIO")).asInteger() : 0;
    // The account's rules price the items on the plan the shared list stands on.
    agenda::PosicionaConvenio(dados_, convenio);
    return agenda::Linha(dados_, QStringLiteral("SELECT TABHON, FROMCONVENIO FROM CONVENIO WHERE CONVENIO = :C"),
                         {{QStringLiteral("C"), convenio}});
}

// Copies the current row into a plain value, so the move does not depend on where the list stands
// or on its being reopened later.
TDrenarExames::Ordem TDrenarExames::ordemCorrente(db::DataSet& l, bool intercorrencia)
{
    Ordem o;
    o.sequencia = l.field(QStringLiteral("SEQUENCIA")).asLargeInt();
    o.numero = l.field(QStringLiteral("A_NOTAMED")).asInteger();
    o.codigoAMB = l.field(QStringLiteral("CODIGOAMB")).asString().trimmed();
    o.codigoServ = l.field(QStringLiteral("CODIGOSERV")).value();
    o.pedido = l.field(QStringLiteral("DATAHORA")).asDateTime();
    o.coleta = l.field(QStringLiteral("DATACOLETA")).asDateTime();
    o.horaColeta = l.field(QStringLiteral("HORACOLETA")).value();
    // A filled CPSIMPOR is what marks an order as already taken to the account.
    o.importado = !l.field(QStringLiteral("CPSIMPOR")).isNull();
    // The same column feeds a different member for each list, and just the request list has a
    // quantity: a null QTD reads as 1, a QTD of 3 as 3.
    if (intercorrencia) {
        o.grupoSUS = l.field(QStringLiteral("GRUPOSUS")).asString().trimmed();
        o.quantidade = l.field(QStringLiteral("QTD")).isNull() ? 1 : l.field(QStringLiteral("QTD")).asInteger();
    } else {
        o.grupoServico = l.field(QStringLiteral("GRUPOSUS")).asString().trimmed();
    }
    return o;
}

// Takes the whole list before anything is moved and leaves the cursor on the first row. A closed
// list gives an empty vector, which the callers treat as nothing to move.
std::vector<TDrenarExames::Ordem> TDrenarExames::ordensDaLista(db::DataSet& l, bool intercorrencia)
{
    std::vector<Ordem> ordens;
    if (!l.active())
        return ordens;
    for (l.first(); !l.eof(); l.next())
        ordens.push_back(ordemCorrente(l, intercorrencia));
    l.first();
    return ordens;
}

// Returns -1 after a notice when the box holds no usable code, and callers test for a negative
// value. "0" is accepted; an empty box, "12a" and "-3" are refused.
int TDrenarExames::medicoParaMover()
{
    bool ok = false;
    const int medico = w_Profissional->text().trimmed().toInt(&ok);
    if (!ok || medico < 0) {
        ui::Dialogs::warning(QStringLiteral("Favor Informar o código do Profissinal"));
        w_Profissional->setFocus();
        return -1;
    }
    return medico;
}

// Gives the professional's specialty when there is exactly one, otherwise an empty string, and
// move() then leaves ESPECIALIDADE unset.
QString TDrenarExames::especialidadeUnica(int medico) const
{
    db::Statement q(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT ESPECIALIDADE FROM DEFPROF1 WHERE A_MEDICOS = :M GROUP BY ESPECIALIDADE"));
    q.param(QStringLiteral("M")).setValue(medico);
    q.execute();
    QStringList grupos;
    // Two groups are enough to know the choice is ambiguous, so reading stops there. Three rows of
    // one specialty come back as one group and still count as unique.
    while (q.next() && grupos.size() < 2)
        grupos << q.value(0).toString().trimmed();
    q.close();
    return grupos.size() == 1 ? grupos.first() : QString();
}

// Reads the boxes afresh on each call. The loops call it once per order because caminhoD()
// rewrites the time boxes between orders. False means a typed time was refused and v must not be
// used.
bool TDrenarExames::valores(int medico, Valores& v)
{
    namespace x = WS_UNIDADE;
    std::optional<QTime> inicio, fim;
    if (!x::horaDaCaixaDrenar(w_Hora, inicio) || !x::horaDaCaixaDrenar(w_Hora1, fim))
        return false;
    // One reading of the clock serves both defaults, so a blank start and a blank end get the same
    // time.
    const QTime agora = Agora().time();
    v.data = w_Data->date();
    v.inicio = inicio.value_or(agora);
    // A blank end follows the start: 08:00 and blank give 08:00 to 08:00, both blank give the
    // present time twice, and blank with 09:00 gives the present time to 09:00.
    v.fim = fim ? *fim : inicio.value_or(agora);
    v.medico = medico;
    v.especialidade = especialidadeUnica(medico);
    // A null unit means no choice was made; caminhoD() tests for it before adding the column.
    v.unidade = CheckBox1->isChecked() ? w_UnidadeNegocio->currentData() : QVariant();
    return true;
}

// Finds the service for a requested exam in the plan's price table. The two ways of moving search
// differently, and callers take a null result as not found.
QVariant TDrenarExames::servicoIntercorrencia(const Ordem& o, const QVariantMap& plano, Caminho caminho) const
{
    const QVariant tabela = plano.value(QStringLiteral("TABHON"));
    // The CASE puts a service of the same group ahead of one without a group, whatever their
    // codes: with group "02", service 900 of "02" wins over service 100 with a blank group.
    if (caminho == Caminho::Botao)
        // The service of the item's group first, else one without a group.
        return agenda::Valor(dados_,
                             QStringLiteral("SELECT FIRST 1 CODIGOSERV FROM SERVICOS WHERE TABELA = :T AND A_CODAMB = :A "
                                            "AND (GRUPOSUS = :G OR COALESCE(TRIM(GRUPOSUS), '') = '') "
                                            "ORDER BY CASE WHEN GRUPOSUS = :G THEN 0 ELSE 1 END, CODIGOSERV"),
                             {{QStringLiteral("T"), tabela}, {QStringLiteral("A"), o.codigoAMB},
                              {QStringLiteral("G"), o.grupoSUS}});
    // On a double click, a plan with FROMCONVENIO 10 needs the exact group, with no fallback to a
    // service without one. Other plans take the lowest service code for the exam, whatever its
    // group.
    if (plano.value(QStringLiteral("FROMCONVENIO")).toInt() == 10)
        return agenda::Valor(dados_,
                             QStringLiteral("SELECT FIRST 1 CODIGOSERV FROM SERVICOS WHERE TABELA = :T AND A_CODAMB = :A "
                                            "AND GRUPOSUS = :G ORDER BY CODIGOSERV"),
                             {{QStringLiteral("T"), tabela}, {QStringLiteral("A"), o.codigoAMB},
                              {QStringLiteral("G"), o.grupoSUS}});
    return agenda::Valor(dados_,
                         QStringLiteral("SELECT FIRST 1 CODIGOSERV FROM SERVICOS WHERE TABELA = :T AND A_CODAMB = :A "
                                        "ORDER BY CODIGOSERV"),
                         {{QStringLiteral("T"), tabela}, {QStringLiteral("A"), o.codigoAMB}});
}

// Builds the charge for one order and hands it to CobraExameUmaVez(). The return value says
// whether a loop may go on, while cobrado says whether this call charged the row. An order already
// charged therefore gives true with cobrado false.
bool TDrenarExames::move(const Ordem& o, bool intercorrencia, const Valores& v, const QVariantMap& colunasExtras,
                         const QString& codigoAMB, const QString& grupoSUS, bool& cobrado)
{
    namespace x = WS_UNIDADE;
    cobrado = false;
    const ContaDoExame conta = ContaPeloTipoAtendimento(tipoAtendimento());
    ExameACobrar e;
    // The origin tells which order table the sequence in linha belongs to, since both lists number
    // their rows in SEQUENCIA.
    e.origem = intercorrencia ? OrigemExame::Exames2 : OrigemExame::NotaMed3;
    e.linha = o.sequencia;
    e.atendimento = atendimento();
    e.codigoAMB = codigoAMB;
    // The start is cut to the minute, as horaDrenar() does for the end: 10:42:37 becomes 10:42:00.
    e.data = QDateTime(v.data, QTime(v.inicio.hour(), v.inicio.minute()));
    e.medico = v.medico;
    // The two accounts name their columns differently. The attendance account takes the end in
    // HORASAIDA, plus group and specialty; the inpatient one takes HORAFINAL and a link back to
    // the order, in EXAME1 for a request or EXAME for a prescription.
    if (conta == ContaDoExame::Atendimento) {
        e.grupoSUS = grupoSUS;
        e.colunas.insert(QStringLiteral("HORASAIDA"), x::horaDrenar(v.fim));
        if (!v.especialidade.isEmpty())
            e.colunas.insert(QStringLiteral("ESPECIALIDADE"), v.especialidade);
    } else {
        e.colunas.insert(QStringLiteral("HORAFINAL"), x::horaDrenar(v.fim));
        e.colunas.insert(intercorrencia ? QStringLiteral("EXAME1") : QStringLiteral("EXAME"), o.sequencia);
    }
    for (auto it = colunasExtras.cbegin(); it != colunasExtras.cend(); ++it)
        e.colunas.insert(it.key(), it.value());
    const Cobranca c = CobraExameUmaVez(dados_, e, conta);
    cobrado = c.resultado == ResultadoCobranca::Cobrado;
    // Just a refusal stops the caller's loop; a row skipped as already charged lets it continue.
    return c.resultado != ResultadoCobranca::Recusado;
}

// Runs the query again so the row shows its state after the move, then returns to the same order
// by key, because row numbers may have changed.
void TDrenarExames::recarregaNoMesmo(db::DataSet& lista, qint64 sequencia)
{
    lista.close();
    lista.open();
    lista.locate(QStringLiteral("SEQUENCIA"), sequencia);
}

// ---------------------------------------------------------------- "&Drenar"

void TDrenarExames::BitBtn1Click()
{
    // Called for its effect on the shared plan list; the returned map is not needed here.
    planoDoAtendimento();
    QWidget* aba = PageControl1->currentWidget();
    if (!internado()) {
        if (aba == TabPresc)
            caminhoA();
        else if (aba == TabInterc)
            caminhoB();
        // The report list moves nothing.
        return;
    }
    // For an inpatient, each tab other than the requests goes through the prescription path. A
    // negative count means the user was stopped or backed out, so no result is announced and the
    // typed number stays.
    const int movidos = aba == TabInterc ? caminhoC() : caminhoD();
    if (movidos < 0)
        return;
    StrCod->clear();
    if (movidos == 0)
        ui::Dialogs::information(QStringLiteral("Não foram adicionados Novos Exames"));
    else
        ui::Dialogs::information(QStringLiteral("Foram adicionados ") + QString::number(movidos) +
                                 QStringLiteral(" Exames"));
}

// Narrows the prescription list to the rows to be moved, moves them, and reopens the full list at
// the end, also when the loop stopped early or the user said no.
void TDrenarExames::caminhoA()
{
    namespace x = WS_UNIDADE;
    const QString numero = StrCod->text().trimmed();
    if (numero.isEmpty()) {
        ui::Dialogs::warning(QStringLiteral("Favor Informar o código da Prescrição Medica"));
        StrCod->setFocus();
        return;
    }
    const QString tipo = TipoEscolhido();
    QVariantMap valoresLista{{QStringLiteral("NUMERO"), numero.toLongLong()}};
    QString condicao = QStringLiteral("AND N3.A_NOTAMED = :NUMERO AND N3.CPSIMPOR IS NULL");
    // An empty type means no filter, so the condition and its parameter are added together or not
    // at all.
    if (!tipo.isEmpty()) {
        condicao += QStringLiteral(" AND S.A_TIPO = :TIPO");
        valoresLista.insert(QStringLiteral("TIPO"), tipo);
    }
    abrePresc(condicao, valoresLista);
    const std::vector<Ordem> ordens = ordensDaLista(*Presc, false);
    if (!ordens.empty()) {
        // The professional and the confirmation are asked for once, and just when there is
        // something to move.
        const int medico = medicoParaMover();
        if (medico >= 0 && ui::Dialogs::ask(QString::fromUtf8(x::perguntaImporta))) {
            for (const Ordem& o : ordens) {
                Valores v;
                if (!valores(medico, v))
                    break;
                // Collection data replaces the typed start where it exists; the end still comes
                // from the boxes. DATACOLETA of 3 May 07:15 with no HORACOLETA gives 3 May 07:15;
                // with HORACOLETA 08:00 it gives 3 May 08:00.
                if (ColetaInfo->isChecked()) {
                    if (o.coleta.isValid())
                        v.data = o.coleta.date();
                    if (!o.horaColeta.isNull())
                        v.inicio = o.horaColeta.toDateTime().time();
                    else if (o.coleta.isValid())
                        v.inicio = o.coleta.time();
                }
                bool cobrado = false;
                // A refusal ends the loop, and nothing here undoes the orders moved before it.
                if (!move(o, false, v, {{QStringLiteral("CODIGOSERV"), o.codigoServ}}, o.codigoAMB, o.grupoServico,
                          cobrado))
                    break;
            }
        }
    }
    abrePresc();
}

// Requests of one number for a non-inpatient. The filter does not leave out imported rows, because
// moveItensPedido() skips them itself.
void TDrenarExames::caminhoB()
{
    namespace x = WS_UNIDADE;
    const QString numero = StrCod->text().trimmed();
    if (numero.isEmpty()) {
        ui::Dialogs::warning(QStringLiteral("Favor Informar o código do Exame de Intercorrência"));
        StrCod->setFocus();
        return;
    }
    abreInterc(QStringLiteral("AND E1.A_NOTAMED = :NUMERO"), {{QStringLiteral("NUMERO"), numero.toLongLong()}});
    const std::vector<Ordem> ordens = ordensDaLista(*Interc, true);
    if (!ordens.empty()) {
        const int medico = medicoParaMover();
        if (medico >= 0 && ui::Dialogs::ask(QString::fromUtf8(x::perguntaImporta))) {
            moveItensPedido(ordens, medico);
            // The account's item list is reopened so that it shows the new charges.
            db::DataSet& itens = *dados_.CPS2;
            itens.close();
            itens.open();
        }
    }
    abreInterc();
}

// Shared by caminhoB() and caminhoC(). The plan is read once, since it is the same for each order
// of the attendance. Returns how many orders were charged by this call.
int TDrenarExames::moveItensPedido(const std::vector<Ordem>& itens, int medico)
{
    namespace x = WS_UNIDADE;
    const QVariantMap plano = planoDoAtendimento();
    int movidos = 0;
    for (const Ordem& o : itens) {
        if (o.importado)
            continue;
        const QVariant servico = servicoIntercorrencia(o, plano, Caminho::Botao);
        // A missing service stops the whole move, not just this order: if the second of three has
        // none, the first stays moved, the third is not tried and the result is 1.
        if (servico.isNull()) {
            ui::Dialogs::information(QString::fromUtf8(x::naoEncontrado));
            break;
        }
        Valores v;
        if (!valores(medico, v))
            break;
        bool cobrado = false;
        if (!move(o, true, v, {{QStringLiteral("CODIGOSERV"), servico}}, o.codigoAMB, o.grupoSUS, cobrado))
            break;
        // An order found already charged passes without being counted.
        movidos += cobrado ? 1 : 0;
    }
    return movidos;
}

// Works on the request list as it is open now, keeping the orders not yet imported whose request
// date equals w_Data. Having none is not an error: the result is 0 and the button reports no new
// exams.
int TDrenarExames::caminhoC()
{
    std::vector<Ordem> doDia;
    for (const Ordem& o : ordensDaLista(*Interc, true))
        if (!o.importado && o.pedido.date() == w_Data->date())
            doDia.push_back(o);
    int movidos = 0;
    if (!doDia.empty()) {
        const int medico = medicoParaMover();
        // Nothing has been moved or refiltered at this point, so the list can be left as it is.
        if (medico < 0)
            return -1;
        movidos = moveItensPedido(doDia, medico);
    }
    abreInterc();
    return movidos;
}

// Moves one prescription of an inpatient: the typed number or, when that is blank or not a
// positive number, the prescription of the current row.
int TDrenarExames::caminhoD()
{
    qint64 numero = StrCod->text().trimmed().toLongLong();
    db::DataSet& p = *Presc;
    if (numero <= 0 && p.active() && !p.isEmpty())
        numero = p.field(QStringLiteral("A_NOTAMED")).asLargeInt();
    // Taken before the list is narrowed below, because reopening it loses the position.
    const int posicao = p.active() ? p.recNo() : 0;
    abrePresc(QStringLiteral("AND N3.A_NOTAMED = :NUMERO AND N3.CPSIMPOR IS NULL"),
              {{QStringLiteral("NUMERO"), numero}});
    const std::vector<Ordem> ordens = ordensDaLista(p, false);
    int movidos = 0;
    if (!ordens.empty()) {
        const int medico = medicoParaMover();
        // Every exit after the list was narrowed has to reopen it in full, otherwise the grid
        // would keep showing a single prescription.
        if (medico < 0) {
            abrePresc();
            return -1;
        }
        // The period the items go into: the attendance's open one.
        const QString periodo =
            agenda::Valor(dados_,
                          QStringLiteral("SELECT FIRST 1 T.NOME FROM INTER2 I LEFT JOIN TRATAMENTO T ON "
                                         "(T.TRATAMENTO = I.TRATAMENTO) WHERE I.CODIGOINT = :C AND I.A_DATAFIM IS NULL "
                                         "AND COALESCE(I.FATURANO, 0) = 0 ORDER BY I.INTER2NO"),
                          {{QStringLiteral("C"), atendimento()}})
                .toString()
                .trimmed();
        // The question names the treatment of the lowest-numbered period that is open and not
        // billed, so the user can see where the items will go.
        if (!ui::Dialogs::ask(QStringLiteral("O procedimento irá importar dados do Exame.\rpara o Tratamento ") +
                              periodo + QStringLiteral("\rTem Certeza?"))) {
            abrePresc();
            return -1;
        }
        for (const Ordem& o : ordens) {
            // The collection time is passed through the two boxes, where valores() reads it back:
            // 07:15 becomes both start and end. An order without a valid time blanks them, which
            // means the present time.
            if (ColetaInfo->isChecked()) {
                const QTime coleta = !o.horaColeta.isNull() ? o.horaColeta.toDateTime().time() : o.coleta.time();
                const QString texto = coleta.toString(QStringLiteral("HH:mm"));
                w_Hora->setText(texto);
                w_Hora1->setText(texto);
            }
            Valores v;
            if (!valores(medico, v))
                break;
            QVariantMap extras{{QStringLiteral("CODIGOSERV"), o.codigoServ}};
            if (!v.unidade.isNull())
                extras.insert(QStringLiteral("UNIDADENEGOCIO"), v.unidade);
            bool cobrado = false;
            // No group is passed, as move() uses it just for the attendance account.
            if (!move(o, false, v, extras, o.codigoAMB, {}, cobrado))
                break;
            movidos += cobrado ? 1 : 0;
        }
        // Also reached when the loop broke off, so the commit does not depend on every order
        // having been moved.
        dados_.conexoes().TransFatura->commitWork();
    }
    abrePresc();
    // The moved rows may have left the list shorter: position 8 in a list that now has 5 rows
    // becomes 5.
    if (posicao > 0 && !p.isEmpty())
        p.setRecNo(qMin(posicao, p.recordCount()));
    return movidos;
}

// ---------------------------------------------------------------- one row by double click

bool TDrenarExames::linhaParaDuploClique(db::DataSet& lista, bool intercorrencia, Ordem& o, int& medico)
{
    // A double click on an empty list or on an imported row is ignored without a message; a
    // missing professional is announced by medicoParaMover(). On true, both o and medico are
    // filled.
    if (!lista.active() || lista.isEmpty())
        return false;
    o = ordemCorrente(lista, intercorrencia);
    if (o.importado)
        return false;
    medico = medicoParaMover();
    return medico >= 0;
}

// Moves the current prescription row without asking for confirmation. Unlike the button, it passes
// no service code, just the exam code and, for a non-inpatient, a group.
void TDrenarExames::DBGridPrescDblClick()
{
    db::DataSet& p = *Presc;
    Ordem o;
    int medico = 0;
    if (!linhaParaDuploClique(p, false, o, medico))
        return;
    Valores v;
    if (!valores(medico, v))
        return;
    const QVariantMap plano = planoDoAtendimento();
    bool cobrado = false;
    if (!internado()) {
        // Plans with FROMCONVENIO 10 are charged under group "02"; for the others the group stays
        // empty.
        const QString grupo = plano.value(QStringLiteral("FROMCONVENIO")).toInt() == 10 ? QStringLiteral("02") : QString();
        move(o, false, v, {}, o.codigoAMB, grupo, cobrado);
    } else {
        // A code of an older edition is taken in the plan's edition when the plan's table lacks it.
        QString codigo = o.codigoAMB;
        const bool naTabela = !agenda::Valor(dados_,
                                             QStringLiteral("SELECT FIRST 1 CODIGOSERV FROM SERVICOS WHERE TABELA = :T "
                                                            "AND A_CODAMB = :A"),
                                             {{QStringLiteral("T"), plano.value(QStringLiteral("TABHON"))},
                                              {QStringLiteral("A"), codigo}})
                                   .isNull();
        // The lookup takes the first relation, by CODIGO, with a nonblank CBHPM04. If there is
        // none, the original code goes on to the charge unchanged.
        if (!naTabela) {
            const QString cbhpm = agenda::Valor(dados_,
                                                QStringLiteral("SELECT FIRST 1 CBHPM04 FROM TABHONREL WHERE AMB92 = :A "
                                                               "AND COALESCE(TRIM(CBHPM04), '') <> '' ORDER BY CODIGO"),
                                                {{QStringLiteral("A"), codigo}})
                                      .toString()
                                      .trimmed();
            if (!cbhpm.isEmpty())
                codigo = cbhpm;
        }
        move(o, false, v, {}, codigo, {}, cobrado);
    }
    // The list is refreshed whatever move() answered, so the row shows the state the database now
    // holds.
    recarregaNoMesmo(p, o.sequencia);
}

void TDrenarExames::DBGridIntercDblClick()
{
    namespace x = WS_UNIDADE;
    db::DataSet& i = *Interc;
    Ordem o;
    int medico = 0;
    if (!linhaParaDuploClique(i, true, o, medico))
        return;
    const QVariantMap plano = planoDoAtendimento();
    // The search serves as a gate: without a matching service nothing is charged. The service
    // found is not passed on, as move() gets no extra columns here.
    if (servicoIntercorrencia(o, plano, Caminho::DuploClique).isNull()) {
        ui::Dialogs::information(QString::fromUtf8(x::naoEncontrado));
        return;
    }
    Valores v;
    if (!valores(medico, v))
        return;
    bool cobrado = false;
    move(o, true, v, {}, o.codigoAMB, o.grupoSUS, cobrado);
    recarregaNoMesmo(i, o.sequencia);
}
