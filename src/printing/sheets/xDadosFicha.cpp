/*
 * Loads what an attendance sheet prints and turns column values into text. LeDadosFicha reads the
 * attendance first, then uses its keys to fetch the patient and the insurer, and takes the company
 * from the data module's current one. Every query passes through percorreFicha, which hands each
 * row as a map to LinhaFicha (first row) or LinhasFicha (all rows); an empty map is how callers
 * learn that nothing was found. The remaining functions compute single items, such as the age,
 * address, enrolment number or professional, from the loaded maps or from a small query of their
 * own. They depend on the global data module and its open billing connection, and the
 * professional's picture on the separate image connection.
 */
#include "printing/sheets/xDadosFicha.h"

#include <QDateTime>

#include "core/xRotinasDatas.h"
#include "core/xSGBD.h"
#include "data/xCores.h"
#include "data/xDados.h"
#include "data/xRubricaProfissional.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/richtext/PlainText.h"

namespace {
namespace WS_UNIDADE {

// Keys are put in upper case, so lookups must use upper-case names. When two columns share a name,
// the later one replaces the earlier, which makes the order of a SELECT list significant.
void preencheLinhaFicha(db::Statement& s, QVariantMap& linha)
{
    const std::vector<db::ColumnInfo>& colunas = s.columns();
    for (int i = 0; i < int(colunas.size()); ++i)
        linha.insert(colunas.at(size_t(i)).name.toUpper(), s.value(i));
}

// Runs `sql` and calls `cada` with each row until it returns false. Parameters are bound by name,
// so the map's own ordering does not matter.
template <class Funcao>
void percorreFicha(const QString& sql, const QVariantMap& parametros, Funcao&& cada)
{
    // Without the data module or its connection no row is delivered, which callers see the same
    // way as a query that found nothing.
    if (!Dados || !Dados->conexoes().Fatura)
        return;
    db::Statement s(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    s.setSql(sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        s.param(it.key()).setValue(it.value());
    s.execute();
    while (s.next()) {
        QVariantMap linha;
        preencheLinhaFicha(s, linha);
        if (!cada(linha))
            break;
    }
    s.close();
}

QString colunaFicha(const QVariantMap& m, const char* coluna)
{
    return ValorFicha(m.value(QString::fromLatin1(coluna)));
}

}  // namespace WS_UNIDADE
}  // namespace

QVariantMap LinhaFicha(const QString& sql, const QVariantMap& parametros)
{
    QVariantMap r;
    WS_UNIDADE::percorreFicha(sql, parametros, [&r](const QVariantMap& l) {
        r = l;
        // Returning false stops the reading after the first row, so a query matching several rows
        // yields whichever comes first.
        return false;
    });
    return r;
}

QList<QVariantMap> LinhasFicha(const QString& sql, const QVariantMap& parametros)
{
    QList<QVariantMap> r;
    WS_UNIDADE::percorreFicha(sql, parametros, [&r](const QVariantMap& l) {
        r.append(l);
        return true;
    });
    return r;
}

// The common text form of a column: dates as dd/MM/yyyy, times as hh:mm, binary columns as the
// plain text of their RTF, and an empty text for null. A date with a time prints its date alone;
// horaCps gives the time.
QString ValorFicha(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("hh:mm"));
    case QMetaType::QDateTime: {
        const QDateTime t = v.toDateTime();
        // Times of day stored on the zero date print as times.
        if (t.date() == QDate(1899, 12, 30))
            return t.time().toString(QStringLiteral("hh:mm"));
        return t.date().toString(QStringLiteral("dd/MM/yyyy"));
    }
    case QMetaType::QByteArray: return richtext::plainTextOfRtf(v.toByteArray());
    default: return v.toString();
    }
}

QString DadosFicha::cps(const char* c) const { return WS_UNIDADE::colunaFicha(atendimento, c); }
QString DadosFicha::pac(const char* c) const { return WS_UNIDADE::colunaFicha(paciente, c); }
QString DadosFicha::conv(const char* c) const { return WS_UNIDADE::colunaFicha(convenio, c); }
QString DadosFicha::emp(const char* c) const { return WS_UNIDADE::colunaFicha(empresa, c); }

// Takes the column as RTF whether it arrives as bytes or as a string, whereas cps() converts only
// the bytes and returns a string unchanged.
QString DadosFicha::textoCps(const char* c) const
{
    const QVariant v = atendimento.value(QString::fromLatin1(c));
    if (v.isNull())
        return {};
    return richtext::plainTextOfRtf(v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8());
}

// The raw content with its formatting kept, for fields that render rich text themselves; a string
// column is encoded as UTF-8.
QByteArray DadosFicha::conteudoCps(const char* c) const
{
    const QVariant v = atendimento.value(QString::fromLatin1(c));
    if (v.isNull())
        return {};
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
}

QDate DadosFicha::dataCps(const char* c) const
{
    const QVariant v = atendimento.value(QString::fromLatin1(c));
    return v.isNull() ? QDate() : v.toDate();
}

// Differs from cps() for a column holding date and time: 05/03/2024 14:30 gives "14:30" here and
// "05/03/2024" there. Other types fall back to ValorFicha.
QString DadosFicha::horaCps(const char* c) const
{
    const QVariant v = atendimento.value(QString::fromLatin1(c));
    if (v.isNull() || !v.isValid())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime: return v.toDateTime().time().toString(QStringLiteral("hh:mm"));
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("hh:mm"));
    default: return ValorFicha(v);
    }
}

// Check `atendimento` for emptiness to know whether the attendance exists, because `codigocps` is
// set either way.
DadosFicha LeDadosFicha(int codigocps)
{
    DadosFicha d;
    d.codigocps = codigocps;
    // The attendance's name is the patient's social name when there is one, as the
    // attendance row of the data module shows it.
    d.atendimento = LinhaFicha(QStringLiteral("SELECT CPS1.*, COALESCE(NULLIF(TRIM(PACIENTE.APELIDO), ''), PACIENTE.A_NOME) "
                                              "AS A_NOME, PACIENTE.A_NOME AS NOMEREAL, PACIENTE.APELIDO FROM CPS1 "
                                              "LEFT JOIN PACIENTE ON (PACIENTE.CODIGOPAC = CPS1.CODIGOPAC) "
                                              "WHERE CPS1.CODIGOCPS = :CODIGOCPS"),
                               {{QStringLiteral("CODIGOCPS"), codigocps}});
    // The next queries take their keys from this row, so without it there is nothing to look up
    // and the other maps stay empty.
    if (d.atendimento.isEmpty())
        return d;
    d.paciente = LinhaFicha(QStringLiteral("SELECT * FROM PACIENTE WHERE CODIGOPAC = :CODIGOPAC"),
                            {{QStringLiteral("CODIGOPAC"), d.atendimento.value(QStringLiteral("CODIGOPAC"))}});
    d.convenio = LinhaFicha(QStringLiteral("SELECT * FROM CONVENIO WHERE CONVENIO = :CONVENIO"),
                            {{QStringLiteral("CONVENIO"), d.atendimento.value(QStringLiteral("CONVENIO"))}});
    // The current company as the data module stands on it, read without moving it.
    if (Dados && Dados->Empresas && Dados->Empresas->active() && !Dados->Empresas->isEmpty())
        d.empresa = EmpresaFicha(Dados->Empresas->field(QStringLiteral("CODIGO")).value());
    return d;
}

QVariantMap EmpresaFicha(const QVariant& codigo)
{
    return LinhaFicha(QStringLiteral("SELECT CODIGO, RAZAOSOCIAL, APELIDO, CNPJ, CNES, ENDERECO, NUMERO, BAIRRO, CIDADE, "
                                     "UF, CEP, CIDADEIBGE, TELEFONE, FAX, EMAIL, HTML, CORRELATORIO, CORRELATORIO1, "
                                     "TIPOEMPRESA, LOGO FROM EMPRESAS WHERE CODIGO = :CODIGO"),
                      {{QStringLiteral("CODIGO"), codigo}});
}

// The letters are matched exactly after trimming, capitals only; an unknown or empty one gives an
// empty text.
QString CorRiscoFicha(const QString& gravidade)
{
    static const QMap<QString, QString> cores = {
        {QStringLiteral("O"), QStringLiteral("VERMELHO")}, {QStringLiteral("L"), QStringLiteral("LARANJA")},
        {QStringLiteral("A"), QStringLiteral("AMARELO")},  {QStringLiteral("B"), QStringLiteral("BRANCO")},
        {QStringLiteral("E"), QStringLiteral("VERDE")},    {QStringLiteral("Z"), QStringLiteral("AZUL")}};
    return cores.value(gravidade.trimmed());
}

// The separators are fixed and stay even where a part is empty. A full address reads "Rua A, 10,
// Centro - Salvador/BA", with the complement, when asked for, between the district and the dash.
QString EnderecoFicha(const DadosFicha& d, bool complemento)
{
    QString t = d.pac("ENDERECO").trimmed() + QStringLiteral(", ") + d.pac("NUMERO").trimmed() + QStringLiteral(", ") +
                d.pac("BAIRRO").trimmed();
    if (complemento)
        t += QStringLiteral(" ") + d.pac("COMPLEMENTO").trimmed();
    return t + QStringLiteral(" - ") + d.pac("CIDADE").trimmed() + QStringLiteral("/") + d.pac("UF").trimmed();
}

// The first one filled wins: the attendance's own number, then the patient's, then the patient's
// card. The attendance comes first so that a sheet shows what was recorded for that visit.
QString MatriculaFicha(const DadosFicha& d)
{
    if (!d.cps("MATRICULA").trimmed().isEmpty())
        return d.cps("MATRICULA").trimmed();
    if (!d.pac("MATRICULA").trimmed().isEmpty())
        return d.pac("MATRICULA").trimmed();
    return d.pac("CARTAO").trimmed();
}

QString IdadeAnosFicha(const DadosFicha& d, bool guarda)
{
    const QVariant v = d.paciente.value(QStringLiteral("NASC"));
    const QDate nasc = v.isNull() ? QDate() : v.toDate();
    // The age is counted at the attendance's A_DATAFAT, so reprinting an old sheet gives the same
    // age; today serves only when that date is missing.
    const QDate ref = d.dataCps("A_DATAFAT").isValid() ? d.dataCps("A_DATAFAT") : QDate::currentDate();
    // An empty birth date takes the IdadeAnos path as well, whatever `guarda` says, so
    // AnosCompletos is reached only with a date DataVazia does not reject. Both functions take the
    // reference date first and the birth date second.
    if (guarda || DataVazia(nasc))
        return QString::number(IdadeAnos(ref, nasc));
    return QString::number(AnosCompletos(ref, nasc));
}

QStringList ExamesSolicitadosFicha(int codigocps)
{
    QStringList r;
    // The LEFT JOIN keeps an item whose service is not in the catalogue; it then adds an empty
    // name to the list. The type is tested here, after trimming, and only "I" items are listed, in
    // SEQUENCIA order.
    for (const QVariantMap& l : LinhasFicha(QStringLiteral("SELECT CPS6.TIPO, SERVICOS.A_NOME FROM CPS6 "
                                                           "LEFT JOIN SERVICOS ON (SERVICOS.CODIGOSERV = CPS6.CODIGOSERV) "
                                                           "WHERE CPS6.CODIGOCPS6 = :CODIGOCPS ORDER BY CPS6.SEQUENCIA"),
                                            {{QStringLiteral("CODIGOCPS"), codigocps}}))
        if (l.value(QStringLiteral("TIPO")).toString().trimmed() == QLatin1String("I"))
            r << l.value(QStringLiteral("A_NOME")).toString();
    return r;
}

QString NomeEspecialidadeFicha(const QString& codigo)
{
    if (codigo.trimmed().isEmpty())
        return {};
    return LinhaFicha(QStringLiteral("SELECT NOME FROM ESPECIALIDADE WHERE CODESP = :CODESP"),
                      {{QStringLiteral("CODESP"), codigo.trimmed()}})
        .value(QStringLiteral("NOME"))
        .toString();
}

// With `apelido` the short name is preferred and the full name covers a blank one. A null or
// unknown code gives an empty text, on which AtendenteDoAtendimentoFicha relies for its fallback.
QString UsuarioFicha(const QVariant& codigo, bool apelido)
{
    if (codigo.isNull())
        return {};
    const QVariantMap u = LinhaFicha(QStringLiteral("SELECT A_NOME, APELIDO FROM USUARIOS WHERE CODIGO = :CODIGO"),
                                     {{QStringLiteral("CODIGO"), codigo}});
    if (apelido && !u.value(QStringLiteral("APELIDO")).toString().trimmed().isEmpty())
        return u.value(QStringLiteral("APELIDO")).toString();
    return u.value(QStringLiteral("A_NOME")).toString();
}

// The user recorded in the attendance's CODIGO, or the logged-in one when that user is unset, not
// found or has no name. The full name is used in both cases, unlike AtendenteAtualFicha.
QString AtendenteDoAtendimentoFicha(const DadosFicha& d)
{
    const QString nome = UsuarioFicha(d.atendimento.value(QStringLiteral("CODIGO")));
    if (!nome.isEmpty() || !Dados)
        return nome;
    return UsuarioFicha(Dados->UsuarioLogado());
}

QString AtendenteAtualFicha()
{
    if (!Dados)
        return {};
    return UsuarioFicha(Dados->UsuarioLogado(), true);
}

QColor CorRelatorioFicha(const DadosFicha& d)
{
    // A text that does not parse as a colour yields an invalid QColor, so callers can test
    // isValid() before applying it.
    return TextoParaCor(d.emp("CORRELATORIO").trimmed()).value_or(QColor());
}

// `encontrado` becomes true only once the row is read; a null or unknown `medico` returns the
// default structure, with no picture.
ProfissionalFicha LeProfissionalFicha(const QVariant& medico, bool rubrica)
{
    ProfissionalFicha p;
    if (medico.isNull())
        return p;
    const QVariantMap m = LinhaFicha(QStringLiteral("SELECT A_MEDICOS, TIPOCONSELHO, A_NOME, A_CREMEB, UFCREMEB, APELIDO "
                                                    "FROM MEDICOS WHERE A_MEDICOS = :A_MEDICOS"),
                                     {{QStringLiteral("A_MEDICOS"), medico}});
    if (m.isEmpty())
        return p;
    p.encontrado = true;
    p.codigo = m.value(QStringLiteral("A_MEDICOS")).toInt();
    p.nome = m.value(QStringLiteral("A_NOME")).toString();
    p.tipoconselho = m.value(QStringLiteral("TIPOCONSELHO")).toString();
    p.conselho = m.value(QStringLiteral("A_CREMEB")).toString();
    p.uf = m.value(QStringLiteral("UFCREMEB")).toString();
    p.apelido = m.value(QStringLiteral("APELIDO")).toString();
    // The picture is looked up by the code read from the row, so it must come after the fields
    // above. It uses the image connection with its own transaction; without that connection the
    // texts are still returned. `rubrica` selects the lookup that also accepts initials in place
    // of a signature.
    if (SGBD && SGBD->Imagens)
        p.assinatura = rubrica ? ImagemAssinaturaOuRubrica(SGBD->Imagens, SGBD->TransImagens, p.codigo)
                               : ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens, p.codigo,
                                                              kAssinaturaDigitalizada);
    return p;
}
