// The desk's attendance list: the day's outpatient and emergency attendances of the
// professional, or, with the risk-classification lists, the emergency queue of the last
// two days. Every value of the conditions is a bound parameter.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "consultation/desk/xCad_CPSMed_p.h"
#include "core/xParametros.h"
#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "platform/db/Statement.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

const char* const kColunas =
    "  CPS1.CODIGOCPS, CPS1.CODIGOPAC, CPS1.MEDRESP, CPS1.A_DATAFAT, CPS1.A_HORA, PACIENTE.A_NOME, PACIENTE.NASC, "
    "CPS1.CONVENIO, CONVENIO.A_NOME AS NOMECONVENIO, CPS1.ESTADO, CPS1.GRAVIDADE, CPS1.A_CID, "
    "ESPECIALIDADE.NOME AS NOMEESPECIALIDADE, CPS1.CHAMADORPROF, CPS1.PRIORIDADE, CPS1.A_SITUACAO, "
    "T.DESCRICAO AS TIPODESCRICAO, CPS1.CORONAVIRUS, SERVICOS.A_NOME AS NOMEPROCEDIMENTO, CPS1.DATAHORAMED1, "
    "CPS1.DATAHORAMED2, CPS1.CODIGOPLA, CPS1.STATUS, MEDICOS.A_NOME AS NOMEMEDICO, PACIENTE.SUICIDIO, PACIENTE.AUTISMO";

// These joins use CONVENIO.TABHON, so they must follow the join of CONVENIO. The ATIVO test sits
// in the ON clause: an attendance whose service is inactive stays in the list with a null
// NOMEPROCEDIMENTO, where the same test in the WHERE would remove it.
const char* const kJuncoes =
    "LEFT JOIN ESPECIALIDADE ON (TRIM(ESPECIALIDADE.CODESP) = TRIM(CPS1.ESPECIALIDADE)) "
    "LEFT JOIN SERVICOS ON (SERVICOS.A_CODAMB = CPS1.PRINCIPAL AND SERVICOS.TABELA = CONVENIO.TABHON "
    "AND (SERVICOS.ATIVO IS NULL OR SERVICOS.ATIVO <> 'N')) "
    "LEFT JOIN TIPO T ON (T.TIPO = CPS1.CODIGOPLA)";

// The SUS groups and main procedures the list leaves out (reception and nursing items).
const char* const kFaixasExcluidas =
    " AND ((COALESCE(CPS1.GRUPOSUS,'00')||CPS1.PRINCIPAL<>'0101010010') AND "
    "((COALESCE(CPS1.GRUPOSUS,'0')||CPS1.PRINCIPAL<'0204010012') OR "
    "(COALESCE(CPS1.GRUPOSUS,'0')||CPS1.PRINCIPAL>'0204060176')) "
    " AND ((COALESCE(CPS1.GRUPOSUS,'00')||CPS1.PRINCIPAL<'0211010014') OR "
    "(COALESCE(CPS1.GRUPOSUS,'00')||CPS1.PRINCIPAL>'0211100013')))";

// Attendances without a priority go last, and within one priority those without a state come
// first; the day and the arrival time settle the rest.
const char* const kOrdemRisco =
    "ORDER BY CPS1.PRIORIDADE NULLS LAST, CPS1.ESTADO NULLS FIRST, CPS1.A_DATAFAT, CPS1.A_HORA";

// Turns a priority code into its text. "3" gives "Deficiente fisico"; "16", an empty code or
// anything that is not a number comes back unchanged.
QString nomePrioridade(const QString& codigo)
{
    // The position in the array is the stored code, so an entry inserted or moved here renames the
    // priority of existing attendances. The upper bound 15 below must follow the array's length.
    static const char* const nomes[] = {
        "Idoso>=80 anos", "Idoso", "Criança<14 anos", "Deficiente fisico", "Acamado", "Dificuldade de locomoção",
        "Gestante", "Oconlogico", "Outros", "Morador de Rua", "Doença Psiquica e material",
        "Pessoa sob tutela de terceiros", "Retorno < 24h", "ocorrência policial", "Samu", "direto ao médico"};
    bool numero = false;
    const int n = codigo.trimmed().toInt(&numero);
    if (numero && n >= 0 && n <= 15)
        return QString::fromUtf8(nomes[n]);
    return codigo;
}

// The first column of the statement's first row for one attendance, or null.
QVariant valorDaLista(db::Statement& s, const QVariant& codigocps)
{
    // Statements given to this helper must name their single parameter C.
    s.param(QStringLiteral("C")).setValue(codigocps);
    s.execute();
    QVariant v;
    if (s.next())
        v = s.value(0);
    // The statement stays prepared between rows; closing its cursor lets the next row execute it
    // again.
    s.close();
    return v;
}

}  // namespace WS_UNIDADE
}  // namespace

// Prepares the statement's skeleton, the calculated fields and the events. CarregaListaPacientes
// later fills in the condition and the parameters.
void TCad_CPSMed::montaListaPaciente()
{
    using namespace WS_UNIDADE;
    d_->ListaPaciente->sql().setLines({
        "SELECT DISTINCT CASE CPS1.GRAVIDADE WHEN 'O' THEN 1 WHEN 'L' THEN 2 WHEN 'A' THEN 3 WHEN 'E' THEN 4 "
        "WHEN 'Z' THEN 5 WHEN 'B' THEN 6 ELSE 7 END AS ORDEM,",
        kColunas,
        "FROM CPS1",
        "LEFT JOIN PACIENTE ON (PACIENTE.CODIGOPAC = CPS1.CODIGOPAC)",
        "LEFT JOIN CONVENIO ON (CONVENIO.CONVENIO = CPS1.CONVENIO) LEFT JOIN MEDICOS ON (MEDICOS.A_MEDICOS = CPS1.MEDRESP)",
        kJuncoes,
        "",
        "WHERE CPS1.CODIGOCPS = 0",
        kOrdemRisco,
    });
    using enum db::FieldType;
    // None of these fields is in the SELECT; they hold a value only where ListaPacienteCalcFields
    // sets one for the row.
    d_->ListaPaciente->addField(QStringLiteral("NOMEPRIORIDADE"), String, 40, db::FieldKind::Calculated);
    d_->ListaPaciente->addField(QStringLiteral("idade"), String, 40, db::FieldKind::Calculated);
    d_->ListaPaciente->addField(QStringLiteral("TEMPERATURA"), String, 10, db::FieldKind::Calculated);
    d_->ListaPaciente->addField(QStringLiteral("QUANTLAUDOS"), Integer, 0, db::FieldKind::Calculated);
    // Painted when it holds "S"; nothing on the desk fills it yet.
    d_->ListaPaciente->addField(QStringLiteral("SEPSE"), String, 1, db::FieldKind::Calculated);
    d_->ListaPaciente->onCalcFields = [this](db::DataSet& ds) { ListaPacienteCalcFields(ds); };
    // The arrival time is kept on 30/12/1899: the list shows its hour.
    d_->ListaPaciente->afterOpen = [](db::DataSet& ds) {
        if (db::Field* hora = ds.findField(QStringLiteral("A_HORA")))
            hora->displayFormat = QStringLiteral("hh:nn");
    };
}

// Chooses between the emergency queue and the day's list, rewrites the statement and binds its
// values. It leaves the list closed, so the caller has to open it. Each condition that carries a
// parameter also puts its value in valores, and the two must be changed together.
void TCad_CPSMed::CarregaListaPacientes()
{
    using namespace WS_UNIDADE;
    db::DataSet& lista = *d_->ListaPaciente;
    lista.close();
    const QDate data = d_->w_Data->selectedDate();
    const int codigo = ProfissionalDaMesa();
    // Any EME other than "N" counts as emergency, an empty one included; without an open row in
    // PesquisaMed the answer is no.
    const bool profissionalEmergencia = dados_.PesquisaMed->active() && !dados_.PesquisaMed->isEmpty() &&
                                        dados_.PesquisaMed->field(QStringLiteral("EME")).asString() != QLatin1String("N");
    const bool eletivo = d_->SomenteEletivo->isChecked();
    const bool finalizados = d_->SomenteFinalizados->isChecked();
    QStringList condicoes;
    QVariantMap valores;
    // Days are bound as midnight, which matches an A_DATAFAT kept without a time of day.
    auto dia = [](const QDate& d) { return QDateTime(d, QTime(0, 0)); };

    if (d_->xClassificacaoRisco == QLatin1String("S") && profissionalEmergencia) {
        lista.sql().setLine(0, QStringLiteral("SELECT DISTINCT CASE CPS1.GRAVIDADE WHEN 'O' THEN 1 WHEN 'L' THEN 2 "
                                              "WHEN 'A' THEN 3 WHEN 'E' THEN 4 WHEN 'Z' THEN 5 WHEN 'B' THEN 6 ELSE 7 "
                                              "END AS ORDEM,"));
        const bool verTudo = d_->VerTudo->isChecked();
        // The system's current professional goes first; "0" or an empty text falls back to the
        // desk's own professional.
        const QString medicoLista = dados_.medicoatualsistema != QLatin1String("0") && !dados_.medicoatualsistema.isEmpty()
                                        ? dados_.medicoatualsistema
                                        : QString::number(codigo);
        d_->w_Codigo->setToolTip(QStringLiteral("Profissional da classificação de Risco:") + QString::number(d_->MedicoCRisco));
        const bool listaCompartilhada = ValorParametro("PerfilListaEmergenciaCompartilhada") == QLatin1String("S");
        // The filter by professional is dropped when everything is asked for, or when the
        // emergency list is shared and only finished attendances are shown. Its parameters are
        // added inside the block because without the condition the statement does not contain
        // them.
        if (!verTudo && !(listaCompartilhada && finalizados)) {
            QString prof = QStringLiteral("(CPS1.MEDRESP = :MEDRESP OR CPS1.MEDRESP = :MEDICORISCO");
            valores.insert(QStringLiteral("MEDRESP"), medicoLista.toInt());
            // Without a risk-classification professional the desk's own code is bound, so the
            // parameter has a value in both cases.
            valores.insert(QStringLiteral("MEDICORISCO"), d_->MedicoCRisco > 0 ? d_->MedicoCRisco : codigo);
            // Lets in attendances in state 6 of plan type 2 whoever their professional is. The
            // parenthesis opened above closes after this, which keeps the OR from escaping into
            // the other conditions.
            if (d_->ImprimeFichacomClasseR == QLatin1String("S") || ValorParametro("PerfilPostoSaude") == QLatin1String("S"))
                prof += QStringLiteral(" OR (CPS1.ESTADO = 6 AND CPS1.CODIGOPLA = 2)");
            condicoes << prof + QLatin1Char(')');
        }
        // IS DISTINCT FROM keeps the rows whose A_SITUACAO is null; a plain <> would drop them.
        condicoes << QStringLiteral("CPS1.CODIGOPLA < 3")
                  << QStringLiteral("CPS1.A_DATAFAT BETWEEN :D1 AND :D2")
                  << QStringLiteral("(CPS1.DATASAIDA IS NULL OR CPS1.DATASAIDA >= :D3)")
                  << QStringLiteral("CPS1.A_SITUACAO IS DISTINCT FROM '7'");
        // BETWEEN includes both ends: with the 10th selected, the list takes the 9th and the 10th.
        // D3 counts from today and not from the selected day.
        valores.insert(QStringLiteral("D1"), dia(data.addDays(-1)));
        valores.insert(QStringLiteral("D2"), dia(data));
        valores.insert(QStringLiteral("D3"), dia(QDate::currentDate().addDays(-1)));
        if (d_->NaoExibirAtendimentosDesistiu == QLatin1String("S"))
            condicoes << QStringLiteral("(CPS1.STATUS IS NULL OR CPS1.STATUS <> 9)");
        else
            condicoes << QStringLiteral("(CPS1.STATUS IS NULL OR CPS1.STATUS = 9)");
        if (d_->SomenteSintomatico->isChecked())
            condicoes << QStringLiteral("((CPS1.CORONAVIRUS='S') OR (CPS1.CORONAVIRUS='C'))");
        if (d_->SoEspecialidade->isChecked()) {
            // One parameter per specialty of the logged professional; none gives no row.
            db::Statement st(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
            st.setSql(QStringLiteral("SELECT DISTINCT TRIM(ESPECIALIDADE) FROM DEFPROF1 WHERE A_MEDICOS = :A_MEDICOS"));
            st.param(QStringLiteral("A_MEDICOS")).setValue(dados_.medicoatualsistema.toInt());
            st.execute();
            QStringList nomes;
            while (st.next()) {
                // The name takes the list's size before the append, so two specialties give ESP0
                // and ESP1 and the text "IN (:ESP0, :ESP1)". The colon belongs to the SQL only;
                // valores is keyed without it.
                const QString nome = QStringLiteral("ESP%1").arg(nomes.size());
                nomes << QLatin1Char(':') + nome;
                valores.insert(nome, st.value(0).toString());
            }
            condicoes << (nomes.isEmpty() ? QStringLiteral("1 = 0")
                                          : QStringLiteral("TRIM(CPS1.ESPECIALIDADE) IN (%1)").arg(nomes.join(QStringLiteral(", "))));
        }
        condicoes << (eletivo ? QStringLiteral("CPS1.CODIGOPLA = 1") : QStringLiteral("CPS1.CODIGOPLA = 2"));
        // State 4 marks the finished attendances. The other case also asks for a null DATASAIDA,
        // and its OR is in parentheses because the conditions are joined with AND.
        if (finalizados)
            condicoes << QStringLiteral("CPS1.ESTADO = 4");
        else
            condicoes << QStringLiteral("(CPS1.ESTADO IS NULL OR CPS1.ESTADO <> 4) AND CPS1.DATASAIDA IS NULL");
        // With Empresas closed the type is empty, which is not "1", so the exclusions below apply.
        const QString tipoEmpresa =
            dados_.Empresas->active() ? dados_.Empresas->field(QStringLiteral("TIPOEMPRESA")).asString() : QString();
        QString texto = QStringLiteral("WHERE ") + condicoes.join(QStringLiteral(" AND "));
        // The codes are compared as text, group and procedure joined: "0204030030" falls between
        // "0204010012" and "0204060176" and is left out, while "0301010072" stays. A null
        // PRINCIPAL makes the comparison unknown, which also leaves the row out.
        if (tipoEmpresa != QLatin1String("1"))
            texto += QString::fromLatin1(kFaixasExcluidas);
        if (d_->SoExibirAtendimentosClassif == QLatin1String("S"))
            texto += eletivo ? QStringLiteral(" AND CPS1.GRAVIDADE IS NOT NULL AND CPS1.CODIGOPLA = 1")
                             : QStringLiteral(" AND CPS1.GRAVIDADE IS NOT NULL AND CPS1.CODIGOPLA = 2");
        if (d_->NaoExibirAtendimentosDesistiu == QLatin1String("S"))
            texto += QStringLiteral(" AND (CPS1.STATUS IS NULL OR CPS1.STATUS <> 9)");
        lista.sql().setLine(7, texto);
    } else {
        // The day's list: one date, the desk's own professional, and either plan type 1 or plan
        // type 2.
        lista.sql().setLine(0, QStringLiteral("SELECT DISTINCT CASE CPS1.GRAVIDADE WHEN 'O' THEN 1 WHEN 'L' THEN 2 "
                                              "WHEN 'A' THEN 3 WHEN 'E' THEN 4 WHEN 'Z' THEN 5 ELSE 6 END AS ORDEM,"));
        QString prof = QStringLiteral("CPS1.MEDRESP = :MEDRESP");
        valores.insert(QStringLiteral("MEDRESP"), codigo);
        // The shared professional is added only when the parameter holds a code other than "0" and
        // the user's ini file has service type 2. IniUser is tested before it is read because it
        // may be null.
        const QString compartilhado = ValorParametro("ProfissionalEmergenciaCompartilhado").trimmed();
        if (!compartilhado.isEmpty() && compartilhado != QLatin1String("0") && IniUser &&
            IniUser->readString(QStringLiteral("main"), QStringLiteral("tipoatendimento")) == QLatin1String("2")) {
            // The shared professional's attendances enter only with plan type 2; the desk's own
            // enter with either type, subject to the plan filter below.
            prof = QStringLiteral("(CPS1.MEDRESP = :MEDRESP OR (CPS1.CODIGOPLA = 2 AND CPS1.MEDRESP = :COMPARTILHADO))");
            valores.insert(QStringLiteral("COMPARTILHADO"), compartilhado.toInt());
        }
        condicoes << prof << QStringLiteral("CPS1.CODIGOPLA < 3") << QStringLiteral("CPS1.A_DATAFAT = :DATA")
                  << QStringLiteral("CPS1.A_SITUACAO IS DISTINCT FROM '7'")
                  << QStringLiteral("(CPS1.STATUS IS NULL OR CPS1.STATUS <> 9)")
                  << (finalizados ? QStringLiteral("CPS1.ESTADO = 4") : QStringLiteral("(CPS1.ESTADO IS NULL OR CPS1.ESTADO <> 4)"))
                  << (eletivo ? QStringLiteral("CPS1.CODIGOPLA = 1") : QStringLiteral("CPS1.CODIGOPLA = 2"));
        valores.insert(QStringLiteral("DATA"), dia(data));
        lista.sql().setLine(7, QStringLiteral("WHERE ") + condicoes.join(QStringLiteral(" AND ")));
        lista.sql().setLine(8, QStringLiteral("ORDER BY CPS1.A_DATAFAT, CPS1.A_HORA"));
    }
    // Binding comes last, when the lines that name the parameters are in place. valores holds just
    // the names used by the branch taken.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        lista.param(it.key()).setValue(it.value());
}

// Fills the calculated fields of one row. It can run two queries per row, so work added here is
// multiplied by the length of the list.
void TCad_CPSMed::ListaPacienteCalcFields(db::DataSet& ds)
{
    using namespace WS_UNIDADE;
    // A row without a key has nothing to look up, and its calculated fields are left alone.
    const QVariant codigocps = ds.field(QStringLiteral("CODIGOCPS")).value();
    if (codigocps.isNull())
        return;
    db::Database& banco = *dados_.conexoes().Fatura;
    db::Transaction* tr = dados_.conexoes().TransFatura;
    // Whether EVOLUCAOENF has a TEMPERATURA column is asked of the database catalog once and
    // remembered. The flag is raised before the query, so later rows do not repeat it.
    if (!d_->temperaturaLida_) {
        d_->temperaturaLida_ = true;
        d_->temTemperatura_ = !db::scalar(banco,
                                      QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                                                     "'EVOLUCAOENF' AND RDB$FIELD_NAME = 'TEMPERATURA'"),
                                      {}, tr)
                               .isNull();
    }
    if (d_->temTemperatura_) {
        // One statement for every row of the list, prepared once.
        if (!d_->temperaturaLista_) {
            d_->temperaturaLista_ = std::make_unique<db::Statement>(banco, tr);
            // Descending DATAHORA with FIRST 1 gives the latest record of that type.
            d_->temperaturaLista_->setSql(QStringLiteral("SELECT FIRST 1 TEMPERATURA FROM EVOLUCAOENF WHERE CODIGOCPS = :C "
                                                     "AND TIPO = '7' ORDER BY DATAHORA DESC"));
        }
        const QVariant t = valorDaLista(*d_->temperaturaLista_, codigocps);
        if (!t.isNull())
            ds.field(QStringLiteral("TEMPERATURA")).setValue(t.toString());
    }
    // The count costs a query per row, so it is skipped when vemClassificacao is set or the
    // parameter turns it off.
    if (!d_->vemClassificacao && ValorParametro("PerfilSemQuantLaudos") != QLatin1String("S"))
    {
        // Created at the first row that needs it and kept in d_, so the following rows only change
        // the parameter.
        if (!d_->laudosLista_) {
            d_->laudosLista_ = std::make_unique<db::Statement>(banco, tr);
            d_->laudosLista_->setSql(QStringLiteral("SELECT COUNT(*) FROM CPSLAUDO1 WHERE NUMEROORIGEM = :C"));
        }
        ds.field(QStringLiteral("QUANTLAUDOS")).setValue(valorDaLista(*d_->laudosLista_, codigocps).toInt());
    }
    ds.field(QStringLiteral("NOMEPRIORIDADE")).setValue(nomePrioridade(ds.field(QStringLiteral("PRIORIDADE")).asString()));
    const QDate nasc = ds.field(QStringLiteral("NASC")).asDate();
    // Without a valid birth date the age stays unfilled.
    if (nasc.isValid()) {
        // The age is reckoned at the attendance's date, so an older day shows the age the patient
        // had then.
        const QDate ref = ds.field(QStringLiteral("A_DATAFAT")).asDate();
        ds.field(QStringLiteral("idade"))
            .setValue(d_->xExibirIdadeCompletaMarc == QLatin1String("S") ? IdadeExtenso(ref, nasc)
                                                                      : QString::number(IdadeAnos(ref, nasc)));
    }
}
