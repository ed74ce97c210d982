/*
 * Gathers the values that the AIH forms print, from the current rows of the shared attendance,
 * patient and company data sets, from parameters and from single-row lookups. The column readers
 * at the top feed the rest: the lookups of the professional and the executing establishment take
 * their keys from the attendance row, so that row has to be the right one before they are called.
 * Other helpers turn codes into the wording of the forms, and a lookup that finds no row gives
 * empty text instead of an error. No result is kept between calls, so a later call follows
 * whatever row is current by then.
 */
#include "billing/sus/xLaudosAIH.h"

#include <QDateTime>
#include <QPainter>

#include "core/xParametros.h"
#include "core/xRotinasTexto.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Report.h"

namespace laudoaih {

QString parametro(const char* chave)
{
    return impint::parametro(chave);
}

bool ligado(const char* chave)
{
    // The comparison is case-sensitive, and an empty value counts as off.
    return parametro(chave) == QLatin1String("S");
}

QString cps(const char* coluna)
{
    return impint::campo(Dados->CPS1, coluna);
}

QVariant valorCps(const char* coluna)
{
    return impint::valorDe(Dados->CPS1, coluna);
}

QString paciente(const char* coluna)
{
    return impint::campo(Dados->Paciente, coluna);
}

QString empresa(const char* coluna)
{
    return impint::campo(Dados->Empresas, coluna);
}

QString data(const QVariant& v)
{
    return impint::data(v);
}

QString hora(const QVariant& v)
{
    // A value that does not convert to a date and time gives an invalid time, which also formats
    // as empty text.
    return v.isNull() ? QString() : v.toDateTime().time().toString(QStringLiteral("hh:mm"));
}

QString mascaraSUS(const QString& codigo)
{
    QString digitos = codigo.trimmed().left(10);
    digitos = digitos.leftJustified(10, u' ');
    return digitos.mid(0, 2) + u'.' + digitos.mid(2, 2) + u'.' + digitos.mid(4, 2) + u'.' + digitos.mid(6, 3) + u'-' +
           digitos.mid(9, 1);
}

QString nomeServico(const QString& grupo, const QString& codigoamb, bool* achou)
{
    const QVariantMap r = impint::linha(
        QStringLiteral("SELECT FIRST 1 SUBSTRING(A_NOME FROM 1 FOR 70) AS NOME FROM SERVICOS "
                       "WHERE GRUPOSUS = :GRUPOSUS AND A_CODAMB = :A_CODAMB"),
        {{QStringLiteral("GRUPOSUS"), grupo}, {QStringLiteral("A_CODAMB"), codigoamb}});
    // The flag is needed because the returned name is empty both when no row exists and when the
    // row's name is null.
    if (achou)
        *achou = !r.isEmpty();
    return r.value(QStringLiteral("NOME")).toString();
}

QString nomeProcedimento(const QString& codigo10)
{
    const QString c = codigo10.trimmed();
    if (c.isEmpty())
        return {};
    // The first two digits are the group and the next eight the catalogue code, so "0303010010" is
    // sought as "03" and "03010010".
    return nomeServico(c.left(2), c.mid(2, 8));
}

namespace {

QVariantMap linhaCID(const QString& cid)
{
    // A blank code skips the query, and the empty map makes both description readers return empty
    // text.
    if (cid.trimmed().isEmpty())
        return {};
    return impint::linha(QStringLiteral("SELECT FIRST 1 DESCR, DESCRICAO FROM CID WHERE CID10 = :CID10"),
                         {{QStringLiteral("CID10"), cid.trimmed().toUpper()}});
}

Profissional deLinha(const QVariantMap& r)
{
    Profissional p;
    // An empty map leaves `achou` false, which the callers test before they try the next key.
    if (r.isEmpty())
        return p;
    p.achou = true;
    p.nome = r.value(QStringLiteral("A_NOME")).toString();
    // The trims matter: documento() and documentoECNS() decide with isEmpty(), so a column holding
    // only blanks would otherwise pass for a filled document.
    p.cpf = r.value(QStringLiteral("A_CPF")).toString().trimmed();
    p.sus = r.value(QStringLiteral("SUS")).toString().trimmed();
    p.cremeb = r.value(QStringLiteral("A_CREMEB")).toString().trimmed();
    p.aihcnscpf = r.value(QStringLiteral("AIHCNSCPF")).toString().trimmed();
    return p;
}

// The text ends in a blank so that a WHERE clause can follow it directly, and its columns are the
// ones deLinha reads; change the two together.
const char* const kColunasMedico = "SELECT FIRST 1 A_NOME, A_CPF, SUS, A_CREMEB, AIHCNSCPF FROM MEDICOS ";

Profissional medicoOnde(const QString& condicao, const QVariantMap& valores)
{
    return deLinha(impint::linha(QString::fromLatin1(kColunasMedico) + condicao, valores));
}

}  // namespace

QString descricaoCID(const QString& cid)
{
    const QVariantMap r = linhaCID(cid);
    const QString descricao = r.value(QStringLiteral("DESCRICAO")).toString();
    // A DESCRICAO made only of blanks counts as empty and gives way to DESCR; otherwise it is
    // returned as stored, untrimmed.
    return descricao.trimmed().isEmpty() ? r.value(QStringLiteral("DESCR")).toString() : descricao;
}

QString descrCID(const QString& cid)
{
    return linhaCID(cid).value(QStringLiteral("DESCR")).toString();
}

QString Profissional::documento() const
{
    // Only "F" prefers the CPF; an empty or different preference takes the CNS first. With both
    // numbers empty the result is empty.
    if (aihcnscpf == QLatin1String("F"))
        return cpf.isEmpty() ? sus : cpf;
    return sus.isEmpty() ? cpf : sus;
}

bool Profissional::documentoECNS() const
{
    // These conditions mirror documento() and must change with it, as they tell which number it
    // returned. With both numbers empty there is nothing to tell, and the answer follows the
    // preference: false with "F", true otherwise.
    if (aihcnscpf == QLatin1String("F"))
        return cpf.isEmpty() && !sus.isEmpty();
    return !sus.isEmpty() || cpf.isEmpty();
}

Profissional profissionalPorChave(const QVariant& medico)
{
    if (medico.isNull() || medico.toString().trimmed().isEmpty())
        return {};
    // The key is bound as an integer, so text that is not a number is sought as key 0.
    return medicoOnde(QStringLiteral("WHERE A_MEDICOS = :M"), {{QStringLiteral("M"), medico.toInt()}});
}

Profissional profissionalSolicitante(const QString& xMedico, const QString& admissao)
{
    // An explicit key settles the search: if it has no row, the result is an unfound professional
    // and the attendance is not consulted.
    if (!xMedico.trimmed().isEmpty())
        return profissionalPorChave(xMedico.trimmed());
    const QVariant medresp = valorCps("MEDRESP");
    if (admissao == QLatin1String("C"))
        return profissionalPorChave(medresp);
    const QString uf = cps("UFCREMEBSOL");
    // A filled SOLCREMEB ties both tries to the state in UFCREMEBSOL: first the number, then
    // MEDRESP. Without the number, the last query looks for MEDRESP in the company's own state.
    // The state goes with the number because regional councils number their members separately.
    if (!cps("SOLCREMEB").trimmed().isEmpty()) {
        Profissional p = medicoOnde(QStringLiteral("WHERE TRIM(A_CREMEB) = :C AND UFCREMEB = :UF"),
                                    {{QStringLiteral("C"), cps("SOLCREMEB").trimmed()}, {QStringLiteral("UF"), uf}});
        if (p.achou)
            return p;
        return medicoOnde(QStringLiteral("WHERE A_MEDICOS = :M AND UFCREMEB = :UF"),
                          {{QStringLiteral("M"), medresp.toInt()}, {QStringLiteral("UF"), uf}});
    }
    return medicoOnde(QStringLiteral("WHERE A_MEDICOS = :M AND UFCREMEB = :UF"),
                      {{QStringLiteral("M"), medresp.toInt()}, {QStringLiteral("UF"), empresa("UF")}});
}

Profissional profissionalMudanca()
{
    const QString cremeb = cps("SOLCREMEB").trimmed();
    if (!cremeb.isEmpty()) {
        // Unlike profissionalSolicitante, no state is compared here. A number without a row falls
        // through to MEDRESP instead of ending the search.
        Profissional p = medicoOnde(QStringLiteral("WHERE A_CREMEB = :C"), {{QStringLiteral("C"), cremeb}});
        if (p.achou)
            return p;
    }
    return profissionalPorChave(valorCps("MEDRESP"));
}

QString codigoIBGE(const QString& uf, const QString& cidade, bool comDV)
{
    // The city is normalised before it is compared with MUNNOMEX, so "São Paulo" is sought as "SAO
    // PAULO". The state is only trimmed, so its letter case has to match the table's.
    const QVariantMap r = impint::linha(
        QStringLiteral("SELECT FIRST 1 M.MUNCOD, M.MUNCODDV FROM CADMUN M JOIN CADUF U ON (U.UFCOD = M.UFCOD) "
                       "WHERE U.UFSIGLA = :UF AND M.MUNNOMEX = :NOME"),
        {{QStringLiteral("UF"), uf.trimmed()}, {QStringLiteral("NOME"), TiraAcentos(cidade).trimmed().toUpper()}});
    return r.value(comDV ? QStringLiteral("MUNCODDV") : QStringLiteral("MUNCOD")).toString();
}

QString clinicaDaEspecialidade(int especialidade)
{
    static const char* const clinicas[] = {"01 - Cirurgia Geral", "02 - Obstetrícia",   "03 - Clinica Médica",
                                           "04 - Cronico / FPT",  "05 - Psiquiatria",   "06 - Tisiologia",
                                           "07 - Pediatria",      "08 - Reabilitação", "09 - Psiquiatria Hosp. Dia"};
    // The check keeps the index inside the nine entries, so its upper bound must move with the
    // array. Specialities count from 1 and the array from 0: 3 reads entry 2, "03 - Clinica
    // Médica".
    if (especialidade < 1 || especialidade > 9)
        return {};
    return QString::fromUtf8(clinicas[especialidade - 1]);
}

QString clinicaDoTipo(const QString& tipoatend1)
{
    if (tipoatend1 == QLatin1String("6"))
        return QStringLiteral("03 - Clinica Médica");
    if (tipoatend1 == QLatin1String("7"))
        return QStringLiteral("01 - Cirurgia Geral");
    if (tipoatend1 == QLatin1String("8"))
        return QStringLiteral("02 - Obstetrícia");
    if (tipoatend1 == QLatin1String("9"))
        return QStringLiteral("07 - Pediatria");
    return {};
}

QString carater(const QString& origem)
{
    bool numero = false;
    // Parsing as a number makes "1", "01" and " 1 " equal. Text, zero and negative numbers leave
    // below with an empty code, and numbers above 8 do so through the default branch.
    const int o = origem.trimmed().toInt(&numero);
    if (!numero || o <= 0)
        return {};
    switch (o) {
    case 1: case 4: case 5: case 6: return QStringLiteral("01");
    case 2: case 7: case 8: return QStringLiteral("02");
    case 3: return QStringLiteral("03");
    default: return {};
    }
}

namespace {

// Empty text means that the state has no line of its own; both callers then put the Bahia line in
// its place.
QString linhaDoEstado(const QString& uf)
{
    if (uf == QLatin1String("BA"))
        return QStringLiteral("SECRETARIA DA SAÚDE DO ESTADO DA BAHIA");
    if (uf == QLatin1String("PE"))
        return QStringLiteral("SECRETARIA DA SAÚDE DO ESTADO DE PERNAMBUCO");
    if (uf == QLatin1String("GO"))
        return QStringLiteral("SECRETARIA DA SAÚDE DO ESTADO DE GOIAS");
    if (uf == QLatin1String("RJ"))
        return QStringLiteral("SECRETARIA DA SAÚDE DO ESTADO DO RIO DE JANEIRO");
    if (uf == QLatin1String("MG"))
        return QStringLiteral("SECRETARIA DA SAÚDE DO ESTADO DE MINAS GERAIS");
    if (uf == QLatin1String("CE"))
        return QStringLiteral("SECRETARIA DA SAÚDE DO ESTADO DO CEARA");
    return {};
}

}  // namespace

Secretaria secretariaEstadual(const QString& uf, const QString& cidadeEmpresa)
{
    const QString municipal = parametro("CidadeSecretariaMunicipal");
    // The test for an empty parameter keeps a company without a city from matching an unset
    // parameter. The municipal line prints without the emblem letters.
    if (uf == QLatin1String("BA") && !municipal.isEmpty() && cidadeEmpresa == municipal)
        return {QStringLiteral("SECRETARIA MUNICIPAL DE SAÚDE"), false};
    const QString linha = linhaDoEstado(uf);
    if (linha.isEmpty())
        return {QStringLiteral("SECRETARIA DA SAÚDE DO ESTADO DA BAHIA"), false};
    // The letters go with the state "BA" itself, not with the Bahia line: a state that merely
    // falls back to that line gets none.
    return {linha, uf == QLatin1String("BA")};
}

Secretaria secretariaContinuacao(const QString& uf)
{
    // This has to come before linhaDoEstado, which does know "CE" and would return the Ceará line.
    if (uf == QLatin1String("CE"))
        return {QStringLiteral("SECRETARIA DA SAÚDE DO ESTADO DA BAHIA"), false};
    const QString linha = linhaDoEstado(uf);
    if (linha.isEmpty())
        return {QStringLiteral("SECRETARIA DA SAÚDE DO ESTADO DA BAHIA"), false};
    return {linha, uf == QLatin1String("BA")};
}

Estabelecimento executante(bool porTipo)
{
    const Estabelecimento daEmpresa{empresa("RAZAOSOCIAL"), empresa("CNES"), empresa("CNPJ")};
    // The comparison is between texts, so an empty CODIGOPLA also sorts before "3" and keeps the
    // company.
    if (porTipo && cps("CODIGOPLA").trimmed() < QLatin1String("3"))
        return daEmpresa;
    const QString cnes = cps("CNESEXECUTANTE").trimmed();
    if (cnes.isEmpty())
        return daEmpresa;
    // A filled CNES without a SOLICITANTE row gives three empty fields; the company is used only
    // when the CNES is blank.
    const QVariantMap r = impint::linha(
        QStringLiteral("SELECT FIRST 1 NOME, CNES, CNPJ FROM SOLICITANTE WHERE CNES = :CNES"), {{QStringLiteral("CNES"), cnes}});
    return {r.value(QStringLiteral("NOME")).toString(), r.value(QStringLiteral("CNES")).toString(),
            r.value(QStringLiteral("CNPJ")).toString()};
}

Autorizador autorizador()
{
    const QString cpf = parametro("ProfissionalAutorizador");
    if (cpf.isEmpty())
        return {QStringLiteral("[  ] CNS   [  ] CPF"), {}, {}};
    QString formatado = cpf;
    // Only an eleven-character value is punctuated, "12345678901" becoming "123.456.789-01";
    // another length prints as it stands. The lookup below still uses the unformatted parameter.
    if (cpf.size() == 11)
        formatado = cpf.mid(0, 3) + u'.' + cpf.mid(3, 3) + u'.' + cpf.mid(6, 3) + u'-' + cpf.mid(9, 2);
    const QVariantMap r = impint::linha(QStringLiteral("SELECT FIRST 1 A_NOME FROM MEDICOS WHERE A_CPF = :CPF"),
                                        {{QStringLiteral("CPF"), cpf}});
    return {QStringLiteral("[  ] CNS  [ X ] CPF"), formatado, r.value(QStringLiteral("A_NOME")).toString()};
}

QByteArray carimbo()
{
    // Without the connection for pictures the result is the same empty array as without a stamp.
    if (!SGBD || !SGBD->Imagens)
        return {};
    db::Statement s(*SGBD->Imagens, SGBD->TransImagens);
    s.setSql(QStringLiteral("SELECT FIRST 1 IMAGEM FROM IMAGENS WHERE TIPO = 'empresa' AND UPPER(NOME) = 'CARIMBO'"));
    s.execute();
    QByteArray imagem;
    if (s.next())
        imagem = s.value(0).toByteArray();
    s.close();
    return imagem;
}

QString linhaParto(int codigocps)
{
    const QVariantMap r = impint::linha(
        QStringLiteral("SELECT FIRST 1 DUM, IG, DPP, DPPUSG, CAMPOG, PN, PC, CAMPOA, TA, TEMPERATURA FROM CPSPARTO "
                       "WHERE CODIGOCPS = :CODIGOCPS"),
        {{QStringLiteral("CODIGOCPS"), codigocps}});
    bool algum = false;
    // Besides formatting a column, the lambda records in `algum` that it met a non-null value.
    // That is why the whole line is built first and `algum` read only afterwards.
    const auto v = [&](const char* c) {
        const QVariant x = r.value(QString::fromLatin1(c));
        if (x.isNull())
            return QString();
        algum = true;
        if (x.metaType().id() == QMetaType::QDate || x.metaType().id() == QMetaType::QDateTime)
            return data(x);
        return x.toString();
    };
    const QString linha = QStringLiteral("DUM:") + v("DUM") + QStringLiteral(", IG:") + v("IG") + QStringLiteral(", ") +
                          QStringLiteral("DPP:") + v("DPP") + QStringLiteral(", DPPUSG: ") + v("DPPUSG") +
                          QStringLiteral(", ") + QStringLiteral("G:") + v("CAMPOG") + QStringLiteral(", PN: ") +
                          v("PN") + QStringLiteral(", ") + QStringLiteral("PC:") + v("PC") + QStringLiteral(", A: ") +
                          v("CAMPOA") + QStringLiteral(", ") + QStringLiteral("TA:") + v("TA") +
                          QStringLiteral(", TEMPERATURA: ") + v("TEMPERATURA");
    // Null columns keep their labels: with only IG filled as 39, the line starts "DUM:, IG:39,
    // DPP:". With all ten null, the labels alone are not worth printing and the line is dropped.
    return algum ? linha : QString();
}

QImage emblema(const QString& texto)
{
    QImage imagem(240, 160, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    p.setPen(QPen(Qt::black, 6));
    // The 6-pixel pen is centred on the rectangle's edge and reaches 3 pixels to either side, so
    // the inset of 4 keeps the whole frame inside the 240 by 160 picture.
    p.drawRect(4, 4, 232, 152);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(64);
    f.setBold(true);
    p.setFont(f);
    p.drawText(imagem.rect(), Qt::AlignCenter, texto);
    return imagem;
}

void mostra(report::Report& relatorio, bool direto)
{
    MostraImpressaoInternacao(relatorio, direto);
}

}  // namespace laudoaih
