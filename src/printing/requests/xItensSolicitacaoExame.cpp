/*
 * Reads the requested items of an attendance and translates the codes printed with them.
 * ItensSolicitados assembles a query from the filter, binds it and returns trimmed records in
 * print order. The other functions are plain lookups without database access, turning a kind, a
 * council code or a procedure code into printed text; codes they do not know still give a defined
 * result.
 */
#include "printing/requests/xItensSolicitacaoExame.h"

#include <QDateTime>
#include <map>

#include "data/xDados.h"
#include "platform/db/Statement.h"

namespace solexame {

// An empty kind, an invalid day or an empty list of professionals adds no condition. Each optional
// condition is tested twice, once to add its placeholder and once to bind it, and the two tests
// must stay alike.
std::vector<ItemSolicitado> ItensSolicitados(int codigocps, const FiltroItens& filtro)
{
    // The result is read by position below, so the column order here is part of the contract. The
    // left joins keep items without a professional or collection material, and COALESCE keeps
    // those whose DHE is null, which a bare <> would drop.
    QString sql = QStringLiteral(
        "SELECT S.GRUPOSUS, S.A_CODAMB, S.A_NOME, S.A_TIPO, S.TIPOPROC, M.A_NOME AS MEDICO, C.QUANTIDADE, "
        "MC.NOME AS COLETA, C.DATA, C.HORA, C.VALOR, C.A_FILME FROM CPS2 C INNER JOIN SERVICOS S ON (S.CODIGOSERV = C.CODIGOSERV) "
        "LEFT JOIN MEDICOS M ON (M.A_MEDICOS = C.A_MEDICOS) LEFT JOIN MATCOLETA MC ON (MC.INDICE = S.MATCOLETA) "
        "WHERE C.CODIGOCPS2 = :CODIGOCPS AND COALESCE(C.DHE, '') <> 'M'");
    if (!filtro.tipo.isEmpty())
        sql += QStringLiteral(" AND S.A_TIPO = :TIPO");
    // A half-open range takes in the whole day even if DATA carries a time: for 31 March it runs
    // from 31 March 00:00 up to, but not including, 1 April 00:00.
    if (filtro.dia.isValid())
        sql += QStringLiteral(" AND C.DATA >= :DIA AND C.DATA < :DIASEGUINTE");
    // One placeholder per professional, so two of them give "IN (:MEDICO0, :MEDICO1)" and the
    // values stay out of the SQL text. An empty list must skip this, as "IN ()" is not valid SQL.
    if (!filtro.medicos.empty()) {
        QStringList nomes;
        for (std::size_t i = 0; i < filtro.medicos.size(); ++i)
            nomes << QStringLiteral(":MEDICO%1").arg(i);
        sql += QStringLiteral(" AND C.A_MEDICOS IN (") + nomes.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    // INDICE settles the order among services of equal ORDEMSADT.
    sql += QStringLiteral(" ORDER BY S.ORDEMSADT DESC, C.INDICE");
    db::Statement st(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    st.setSql(sql);
    st.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    if (!filtro.tipo.isEmpty())
        st.param(QStringLiteral("TIPO")).setValue(filtro.tipo);
    if (filtro.dia.isValid()) {
        st.param(QStringLiteral("DIA")).setValue(QDateTime(filtro.dia, QTime(0, 0)));
        st.param(QStringLiteral("DIASEGUINTE")).setValue(QDateTime(filtro.dia.addDays(1), QTime(0, 0)));
    }
    for (std::size_t i = 0; i < filtro.medicos.size(); ++i)
        st.param(QStringLiteral("MEDICO%1").arg(i)).setValue(filtro.medicos[i]);
    st.execute();
    std::vector<ItemSolicitado> itens;
    while (st.next()) {
        ItemSolicitado i;
        i.gruposus = st.value(0).toString().trimmed();
        i.codamb = st.value(1).toString().trimmed();
        i.nome = st.value(2).toString().trimmed();
        i.tipo = st.value(3).toString().trimmed();
        i.tipoproc = st.value(4).toString().trimmed();
        i.medico = st.value(5).toString().trimmed();
        i.quantidade = st.value(6).toInt();
        i.coleta = st.value(7).toString().trimmed();
        // Date and time come from separate columns. A missing time becomes midnight, while a
        // missing date leaves dataHora invalid, which the printed row tests before showing it.
        if (!st.value(8).isNull())
            i.dataHora = QDateTime(st.value(8).toDateTime().date(),
                                   st.value(9).isNull() ? QTime(0, 0) : st.value(9).toDateTime().time());
        i.valor = st.value(10).toDouble();
        i.filme = st.value(11).toDouble();
        itens.push_back(i);
    }
    st.close();
    return itens;
}

// An unknown kind is returned as it came, and the suffix is added to known and unknown kinds
// alike: "E" with "I" gives "Laboratório-Interno", "X" with "E" gives "X-Externo".
QString RotuloTipoExame(const QString& tipo, const QString& tipoproc)
{
    static const std::map<QString, QString> rotulos = {
        {QStringLiteral("E"), QStringLiteral("Laboratório")},
        {QStringLiteral("R"), QStringLiteral("RX")},
        {QStringLiteral("U"), QStringLiteral("Ultrasom")},
        {QStringLiteral("M"), QStringLiteral("Mamografia")},
        {QStringLiteral("Q"), QStringLiteral("Tomo/Resonância ")},
        {QStringLiteral("P"), QStringLiteral("Exames Especiais")},
        {QStringLiteral("B"), QStringLiteral("Consulta")},
        {QStringLiteral("V"), QStringLiteral("Avaliações Assistencias")},
    };
    const auto it = rotulos.find(tipo);
    QString r = it == rotulos.end() ? tipo : it->second;
    if (tipoproc == QLatin1String("E"))
        r += QStringLiteral("-Externo");
    else if (tipoproc == QLatin1String("I"))
        r += QStringLiteral("-Interno");
    return r;
}

// The code stays in front of the council, so "01" gives "01-CRM/BA"; a code outside the table,
// such as "06", gives an empty text.
QString ConselhoSolicitante(const QString& soltipo)
{
    static const std::map<QString, QString> conselhos = {
        {QStringLiteral("01"), QStringLiteral("CRM/BA")},     {QStringLiteral("02"), QStringLiteral("CRO/BA")},
        {QStringLiteral("03"), QStringLiteral("CREFITO/BA")}, {QStringLiteral("04"), QStringLiteral("CRP/BA")},
        {QStringLiteral("05"), QStringLiteral("CRF/BA")},     {QStringLiteral("07"), QStringLiteral("CFF/BA")},
        {QStringLiteral("08"), QStringLiteral("CFF/GO")},     {QStringLiteral("10"), QStringLiteral("CFF/RJ")},
        {QStringLiteral("11"), QStringLiteral("CRB/BA")},     {QStringLiteral("12"), QStringLiteral("CFF/PE")},
        {QStringLiteral("13"), QStringLiteral("CRM/PE")},     {QStringLiteral("16"), QStringLiteral("CRM/SE")},
        {QStringLiteral("17"), QStringLiteral("CRO/SE")},     {QStringLiteral("21"), QStringLiteral("CFF/DF")},
        {QStringLiteral("25"), QStringLiteral("CRM/AM")},     {QStringLiteral("35"), QStringLiteral("CRP/SE")},
        {QStringLiteral("36"), QStringLiteral("CRN/BA")},
    };
    const auto it = conselhos.find(soltipo);
    return it == conselhos.end() ? QString() : soltipo + QLatin1Char('-') + it->second;
}

// Returns nine entries in each case, padding with empty texts, so a caller can index 0 to 8
// without checking the size.
QStringList CamposResultado(const QString& codigo)
{
    // This code must match in full, whereas the next test accepts any code that begins with 2813.
    if (codigo == QLatin1String("28040481"))
        return {QStringLiteral("Hm"),  QStringLiteral("Hp"),  QStringLiteral("Ht"), QStringLiteral("LEUCO"),
                QStringLiteral("Bt"),  QStringLiteral("Seg"), QStringLiteral("Eos"), QStringLiteral("Li"),
                QStringLiteral("Mo")};
    if (codigo.left(4) == QLatin1String("2813"))
        return {QStringLiteral("V"), QStringLiteral("D"), QStringLiteral("pH"), QStringLiteral("Sed"),
                QString(),           QString(),           QString(),            QString(),
                QString()};
    QStringList vazios;
    for (int i = 0; i < 9; ++i)
        vazios << QString();
    return vazios;
}

}  // namespace solexame
