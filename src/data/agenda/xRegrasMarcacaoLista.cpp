// What the appointment list shows per row, and the corrections that keep appointments
// in step with the attendances and exam studies made from them.
#include <QDateTime>

#include "data/agenda/xAgendaComum.h"
#include "data/agenda/xRegrasMarcacaoConsultas.h"
#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/IniFile.h"
#include "core/globalpac.h"
#include "core/xParametros.h"
#include "core/xRotinasDatas.h"

// ---------------------------------------------------------------- prepared reads

struct TRegrasMarcacao::Consultas::Leitura {
    // The Fatura connection is dereferenced here, so it must exist by the time a read first runs,
    // not when Consultas is made.
    explicit Leitura(TDados& d, const QString& sql) : st(*d.conexoes().Fatura, d.conexoes().TransFatura)
    {
        st.setSql(sql);
    }
    db::Statement st;
};

TRegrasMarcacao::Consultas::Consultas(TDados& dados) : d(dados) {}
// Defined here and not in the header because the unique_ptr members need the full Leitura type to
// delete it.
TRegrasMarcacao::Consultas::~Consultas() = default;

void TRegrasMarcacao::Consultas::NovaAbertura()
{
    // Only the cached settings are dropped. The prepared reads stay, since their texts do not
    // depend on them.
    autorizacao_.reset();
    solicitante_.reset();
    leito_.reset();
}

bool TRegrasMarcacao::Consultas::MostraAutorizacao()
{
    // Read at the first question and kept, a false answer included, so the rows of one opening all
    // follow the same choice. Without IniConfig the answer is false, and it is kept too.
    if (!autorizacao_)
        autorizacao_ = IniConfig && IniConfig->readString(QStringLiteral("Marcacao"), QStringLiteral("Autorizacao")).trimmed() ==
                                        QLatin1String("1");
    return *autorizacao_;
}

bool TRegrasMarcacao::Consultas::MostraSolicitante()
{
    // Only an exact capital S turns the column on; any other value, or none, is kept as false
    // until NovaAbertura.
    if (!solicitante_)
        solicitante_ = BuscaParametroUsuario(QStringLiteral("ExibirSolicitanteAgenda")) == QLatin1String("S");
    return *solicitante_;
}

bool TRegrasMarcacao::Consultas::MostraLeito()
{
    if (!leito_)
        leito_ = agenda::Parametro(QStringLiteral("leitoemergencia")) == QLatin1String("S");
    return *leito_;
}

QVariantMap TRegrasMarcacao::Consultas::primeira(std::unique_ptr<Leitura>& l, const QString& sql,
                                                 const QVariantMap& params)
{
    // The text counts only on the first call for a slot; later calls reuse the statement and
    // ignore sql. Each slot must therefore keep to one text, or a read would run another one's
    // query.
    if (!l)
        l = std::make_unique<Leitura>(d, sql);
    db::Statement& st = l->st;
    // Nothing else here sets the parameters, so params has to carry each one the text names.
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        st.param(it.key()).setValue(it.value());
    return agenda::PrimeiraLinha(st);
}

QVariant TRegrasMarcacao::Consultas::Autorizacao(qint64 marcacao)
{
    // The NULL test is needed because in SQL a NULL TIPOGUIA is neither equal to nor different
    // from 1, so such guides would be lost. Of several guides the lowest NUMERO is shown. With no
    // row, value() gives an invalid QVariant, which the caller sees as null.
    return primeira(lAutorizacao_,
                    QStringLiteral("SELECT FIRST 1 S.NUMERO FROM SOLICITAGUIA S\n"
                                   "JOIN SOLICITAGUIA2 I ON I.CODIGOCPS2 = S.NUMERO\n"
                                   "WHERE I.MARCACAO = :MARCACAO AND (S.TIPOGUIA IS NULL OR S.TIPOGUIA <> 1)\n"
                                   "ORDER BY S.NUMERO"),
                    {{QStringLiteral("MARCACAO"), marcacao}})
        .value(QStringLiteral("NUMERO"));
}

QVariant TRegrasMarcacao::Consultas::Solicitante(const QString& cremeb)
{
    bool numero = false;
    // The whole text must be a number: " 0123 " gives 123, while "123-A" or an empty text gives no
    // name and runs no query.
    const qint64 valor = cremeb.trimmed().toLongLong(&numero);
    if (!numero)
        return {};   // the register keeps council numbers as numbers
    return primeira(lSolicitante_,
                    QStringLiteral("SELECT FIRST 1 NOME FROM MEDICOSOLICITANTE WHERE CREMEB = :CREMEB ORDER BY INDICE"),
                    {{QStringLiteral("CREMEB"), valor}})
        .value(QStringLiteral("NOME"));
}

QVariant TRegrasMarcacao::Consultas::Leito(qint64 marcacao)
{
    // Takes the first attendance that has a named bed, not simply the first attendance: if
    // attendance 10 has no bed and 12 lies in bed "A3", the answer is "A3".
    return primeira(lLeito_,
                    QStringLiteral("SELECT FIRST 1 L.A_NOME FROM CPS1 C JOIN LEITOS L ON L.LEITO = C.A_LEITO\n"
                                   "WHERE C.MARCACAO = :MARCACAO AND L.A_NOME IS NOT NULL ORDER BY C.CODIGOCPS"),
                    {{QStringLiteral("MARCACAO"), marcacao}})
        .value(QStringLiteral("A_NOME"));
}

QVariantMap TRegrasMarcacao::Consultas::Paciente(qint64 codigoPac)
{
    return primeira(lPaciente_, QStringLiteral("SELECT EMAIL, NASC FROM PACIENTE WHERE CODIGOPAC = :CODIGOPAC"),
                    {{QStringLiteral("CODIGOPAC"), codigoPac}});
}

QVariant TRegrasMarcacao::Consultas::Atendimento(qint64 marcacao)
{
    // The lowest CODIGOCPS is the same choice AtualizaMarcacoes makes when it stores the link, so
    // the shown and the stored attendance agree.
    return primeira(lAtendimento_,
                    QStringLiteral("SELECT FIRST 1 CODIGOCPS FROM CPS1 WHERE MARCACAO = :MARCACAO ORDER BY CODIGOCPS"),
                    {{QStringLiteral("MARCACAO"), marcacao}})
        .value(QStringLiteral("CODIGOCPS"));
}

// ---------------------------------------------------------------- computed values

void TRegrasMarcacao::MarcacaoCalcFields(db::DataSet& ds)
{
    // Fills the computed fields of the row ds stands on. Values not found are not written, and
    // each optional column asks its setting before its query, so a column turned off costs no read
    // per row.
    const qint64 numero = ds.field(QStringLiteral("NUMERO")).asLargeInt();
    ds.field(QStringLiteral("Contax")).setValue(ds.recNo());

    if (q->MostraAutorizacao()) {
        const QVariant n = q->Autorizacao(numero);
        if (!n.isNull())
            ds.field(QStringLiteral("NumAutorizacao")).setValue(n);
    }
    const QString cremeb = ds.field(QStringLiteral("SOLCREMEB")).asString().trimmed();
    if (!cremeb.isEmpty() && q->MostraSolicitante()) {
        const QVariant nome = q->Solicitante(cremeb);
        if (!nome.isNull())
            ds.field(QStringLiteral("SOLICITANTE")).setValue(nome.toString().left(80));
    }
    if (q->MostraLeito()) {
        const QVariant leito = q->Leito(numero);
        if (!leito.isNull())
            ds.field(QStringLiteral("Leito")).setValue(leito.toString().left(20));
    }
    const qint64 paciente = ds.field(QStringLiteral("CODIGOPAC")).asLargeInt();
    if (paciente > 0) {
        const QVariantMap p = q->Paciente(paciente);
        const QString email = p.value(QStringLiteral("EMAIL")).toString();
        // Trimming serves only the test for a blank address; the value stored keeps its spaces and
        // is cut at 60 characters.
        if (!email.trimmed().isEmpty())
            ds.field(QStringLiteral("EMAIL")).setValue(email.left(60));
        const QDate nasc = p.value(QStringLiteral("NASC")).toDate();
        if (nasc.isValid()) {
            // This setting lives in TDados, not in Consultas, so NovaAbertura does not renew it.
            // It is looked up while the text is empty, and once filled it serves the rows that
            // follow.
            if (d.xExibirIdadeCompletaMarc.isEmpty())
                BuscaParametro(QStringLiteral("ExibirIdadeCompletaMarc"), d.xExibirIdadeCompletaMarc);
            // The two forms count to different days: plain years go up to today, the long form up
            // to the appointment's own DATA. Any value other than S gives plain years.
            const QString idade = d.xExibirIdadeCompletaMarc != QLatin1String("S")
                                      ? QString::number(globalpac::IdadeAnos(QDate::currentDate(), nasc))
                                      : IdadeExtenso(ds.field(QStringLiteral("DATA")).asDate(), nasc);
            ds.field(QStringLiteral("IDADE")).setValue(idade.left(20));
        }
    }
    // Covers appointments whose link to the attendance is not stored yet; a stored CODIGOCPS
    // spares the query.
    if (ds.field(QStringLiteral("CODIGOCPS")).isNull()) {
        const QVariant cps = q->Atendimento(numero);
        if (!cps.isNull())
            ds.field(QStringLiteral("CodCPS")).setValue(cps);
    }
}

// ---------------------------------------------------------------- corrections at opening

namespace {

// The appointments the list's own selection covers: its FROM and WHERE lines, with
// the values the caller bound to its parameters. The corrections below start from it as
// a derived table joined by the key: a condition "NUMERO IN (selection)" would be tried
// on every appointment of the table, the whole history, at each opening.
struct Selecao {
    QString sql;
    // Values by parameter name, only for the names the cut-down text still uses.
    QVariantMap params;
};

// Depends on how the list's SQL is laid out: the whole column list on the first line, FROM
// starting on a later one, ORDER BY opening its own line, and the table reachable as MARCACAO.
// "SELECT ...", "FROM MARCACAO", "WHERE DATA = :D", "ORDER BY HORA" becomes the SELECT DISTINCT
// line followed by the two middle lines.
Selecao selecaoDaLista(db::DataSet& ds)
{
    QStringList linhas = ds.sql().lines();
    QStringList corpo;
    for (int i = 1; i < linhas.size(); ++i) {
        if (linhas[i].trimmed().startsWith(QLatin1String("ORDER BY"), Qt::CaseInsensitive))
            break;
        corpo << linhas[i];
    }
    Selecao s;
    // DISTINCT matters when the list's joins repeat an appointment: MERGE would otherwise get
    // several source rows for one target row.
    s.sql = QStringLiteral("SELECT DISTINCT MARCACAO.NUMERO\n") + corpo.join(QLatin1Char('\n'));
    const db::ParsedSql p = db::parseParameters(s.sql);
    db::Params& params = ds.params();
    // A name used twice in the text comes up twice here, but the map keeps one entry for it.
    for (const QString& nome : p.occurrences) {
        if (const db::Param* v = params.find(nome))
            s.params.insert(nome, v->value());
    }
    return s;
}

}  // namespace

void TRegrasMarcacao::AtualizaMarcacoes(db::DataSet& ds)
{
    db::Database& banco = *d.conexoes().Fatura;
    db::Transaction* tr = ds.transaction();
    // Taken once, before the corrections, so both work on the same selection and the same bound
    // values.
    const Selecao s = selecaoDaLista(ds);

    if (IniConfig && !IniConfig->readString(QStringLiteral("main"), QStringLiteral("dicom")).trimmed().isEmpty()) {
        try {
            // Only appointments at STATUS 6 move, and only to 8, when at least one request of one
            // of their attendances points to an existing DICOM row. Running it again at the next
            // opening finds those already at 8 and leaves them.
            db::exec(banco,
                     QStringLiteral("MERGE INTO MARCACAO M USING (") + s.sql +
                         QStringLiteral(") S ON M.NUMERO = S.NUMERO\n"
                                        "WHEN MATCHED AND M.STATUS = 6 AND EXISTS (SELECT 1 FROM CPS1 C\n"
                                        "  JOIN CPS6 E ON E.CODIGOCPS6 = C.CODIGOCPS\n"
                                        "  JOIN DICOM X ON X.CODIGO = E.DICOM\n"
                                        "  WHERE C.MARCACAO = M.NUMERO) THEN UPDATE SET STATUS = 8"),
                     s.params, tr);
            // Committed apart from the links below, so a failure there does not take this
            // correction back.
            tr->commitWork();
        } catch (const db::EngineError& e) {
            // An engine error here does not stop the opening: it is shown only where the user's
            // suporte setting is 1, and the links are still tried.
            if (IniUser && IniUser->readString(QStringLiteral("main"), QStringLiteral("suporte")).trimmed() == QLatin1String("1"))
                ui::Dialogs::error(e.text());
        }
    }

    // Appointments without their attendance: one statement each, so that one that
    // fails (held by another workstation) does not keep the others from the link.
    QList<QPair<qint64, qint64>> semAtendimento;
    {
        // The pairs are gathered first and the statement ends with this block, so no open cursor
        // is left across the commits of the loop below.
        db::Statement st(banco, tr);
        // EXISTS keeps out appointments without an attendance, so the subselect always finds a
        // code. Appointment 500 with attendances 71 and 75 gives the pair 500, 71.
        st.setSql(QStringLiteral("SELECT M.NUMERO, (SELECT FIRST 1 C.CODIGOCPS FROM CPS1 C WHERE C.MARCACAO = M.NUMERO "
                                 "ORDER BY C.CODIGOCPS)\nFROM (") +
                  s.sql +
                  QStringLiteral(") S\nJOIN MARCACAO M ON M.NUMERO = S.NUMERO\n"
                                 "WHERE M.CODIGOCPS IS NULL AND EXISTS (SELECT 1 FROM CPS1 C WHERE C.MARCACAO = M.NUMERO)"));
        for (auto it = s.params.cbegin(); it != s.params.cend(); ++it)
            st.param(it.key()).setValue(it.value());
        st.execute();
        while (st.next())
            semAtendimento.append({st.value(0).toLongLong(), st.value(1).toLongLong()});
    }
    for (const auto& [numero, cps] : semAtendimento) {
        try {
            db::exec(banco, QStringLiteral("UPDATE MARCACAO SET CODIGOCPS = :CODIGOCPS WHERE NUMERO = :NUMERO"),
                     {{QStringLiteral("CODIGOCPS"), cps}, {QStringLiteral("NUMERO"), numero}}, tr);
            // One commit per appointment: the links already made stay when a later one fails.
            tr->commitWork();
        } catch (const db::EngineError&) {
            ui::Dialogs::error(QStringLiteral("Erro CPS:") + QString::number(cps) + QStringLiteral(", marcação: ") +
                               QString::number(numero));
        }
    }
}
