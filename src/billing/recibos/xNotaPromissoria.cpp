/*
 * Lays out and prints a promissory note on one A4 page. The constructor creates the fixed texts
 * and empty labels, and Prepara fills most of them from the company row, the patient row, Val and
 * Data. The issuer's name, the CPF and the attendance code are not filled by Prepara, so the
 * caller writes them into their labels. Imprime runs Prepara and then hands the report to
 * SaidaRecibo, so everything the caller supplies must be set before it.
 */
#include "billing/recibos/xNotaPromissoria.h"

#include <QRegularExpression>

#include "billing/recibos/xSaidaRecibo.h"
#include "billing/recibos/xViaRecibo.h"
#include "core/xRotinasExtenso.h"
#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "printing/prescriptions/xCabecalhoEmpresa.h"

QString NumeroPorExtensoMinusculo(int numero)
{
    // The two empty unit names leave out the currency words, so the routine for amounts can spell
    // a plain day or year.
    QString texto = ValorExtenso(QString(), QString(), util::Currency::fromInteger(numero)).toLower();
    // The word boundaries limit the accent to the whole word; the same letters inside a longer
    // word stay as they are.
    texto.replace(QRegularExpression(QStringLiteral("\\btres\\b")), QStringLiteral("três"));
    return texto;
}

QString FormataCPF(const QString& cpf)
{
    // Only the length is tested, so a CNPJ of 14 digits, or a CPF already punctuated, which is
    // also 14 characters long, comes back unchanged.
    if (cpf.size() != 11)
        return cpf;
    return cpf.left(3) + QLatin1Char('.') + cpf.mid(3, 3) + QLatin1Char('.') + cpf.mid(6, 3) + QLatin1Char('-')
           + cpf.right(2);
}

TNotaPromissoria::TNotaPromissoria()
{
    using impresso::rotuloArial;
    title = QStringLiteral("Relatório do TREVANO");
    page.setPaper(report::Paper::A4);
    page.margins = {10, 10, 10, 10};
    report::Band* b = addBand(report::BandType::Title, 160);
    Logo = b->add<report::Picture>(QRectF(0, 0, 30, 22));
    Logo->stretch = true;
    Razao = rotuloArial(*b, {32, 0, 158, 6}, {}, 12, report::Bold | report::Italic);
    Cnpj = rotuloArial(*b, {32, 6, 158, 4}, {});
    Endereco = rotuloArial(*b, {32, 10, 158, 4}, {});
    Cidade = rotuloArial(*b, {32, 14, 158, 4}, {});
    Telefone = rotuloArial(*b, {32, 18, 80, 4}, {});
    Email = rotuloArial(*b, {112, 18, 78, 4}, {});
    auto* titulo = rotuloArial(*b, {0, 28, 190, 8}, QStringLiteral("NOTA PROMISSÓRIA"), 14, report::Bold);
    titulo->alignment = Qt::AlignHCenter;
    // The frame runs from 40 to 150, and the labels placed from 44 down to the signature line,
    // which ends at 143, must stay between those limits. The band's height of 160 leaves room for
    // it.
    auto* moldura = b->addLabel({0, 40, 190, 110}, {});
    moldura->frame.setAll(true);
    w_CPS = rotuloArial(*b, {4, 44, 60, 5}, {}, 10);
    Vencimento = rotuloArial(*b, {66, 44, 70, 5}, {}, 10);
    Valor = rotuloArial(*b, {138, 44, 48, 6}, {}, 12, report::Bold);
    Valor->alignment = Qt::AlignRight;
    Texto = rotuloArial(*b, {4, 54, 182, 30}, {}, 10);
    Texto->wordWrap = true;
    rotuloArial(*b, {4, 88, 30, 5}, QStringLiteral("EMITENTE"), 9, report::Bold);
    W_EMITENTE = rotuloArial(*b, {34, 88, 150, 5}, {}, 10);
    rotuloArial(*b, {4, 95, 30, 5}, QStringLiteral("CPF/CNPJ"), 9, report::Bold);
    w_CPF = rotuloArial(*b, {34, 95, 80, 5}, {}, 10);
    rotuloArial(*b, {4, 102, 45, 5}, QStringLiteral("DATA DA EMISSÃO:"), 9, report::Bold);
    Emissao = rotuloArial(*b, {50, 102, 40, 5}, {}, 10);
    rotuloArial(*b, {4, 109, 30, 5}, QStringLiteral("ENDEREÇO"), 9, report::Bold);
    EnderecoEmitente = rotuloArial(*b, {34, 109, 150, 10}, {}, 9);
    EnderecoEmitente->wordWrap = true;
    auto* assinatura = rotuloArial(*b, {60, 138, 100, 5}, QStringLiteral("ASSINATURA DO EMITENTE"), 9);
    assinatura->alignment = Qt::AlignHCenter;
    assinatura->frame.top = true;
}

void TNotaPromissoria::Prepara()
{
    db::DataSet& emp = *Dados->Empresas;
    // The company set may not have been opened yet, and the fields below are read straight from
    // it.
    if (!emp.active())
        emp.open();
    const auto e = [&emp](const char* campo) { return emp.field(QString::fromLatin1(campo)).asString(); };
    Razao->caption = e("RAZAOSOCIAL");
    Cnpj->caption = QStringLiteral("CNPJ: ") + emp.field(QStringLiteral("CNPJ")).displayText();
    Endereco->caption = ComRotulo(QStringLiteral("Endereço: "), LinhaEndereco(e("ENDERECO"), e("NUMERO"), {}));
    Cidade->caption = QStringLiteral("Cidade..: ") + e("CIDADE") + QStringLiteral(" - ") + e("UF");
    Telefone->caption = QStringLiteral("Telefone: ") + e("TELEFONE");
    Email->caption = QStringLiteral("E-mail..: ") + e("EMAIL");
    // Clearing first keeps an earlier picture from staying when the note is prepared again for a
    // company without a logo. findField lets the LOGO column be absent, and a null value also
    // leaves the picture blank.
    Logo->clear();
    if (db::Field* f = emp.findField(QStringLiteral("LOGO")); f && !f->isNull())
        Logo->loadFromData(f->asBytes());

    // The term is 30 calendar days, not one month: a note issued on 15/01/2021 falls due on
    // 14/02/2021. The short due line and the text of the note both use this date, so they agree.
    const QDate vencimento = Data.date().addDays(30);
    const QString mes = recibos::NomeMes(vencimento.month());
    Vencimento->caption = QStringLiteral("Vencimento ") + QString::number(vencimento.day()) + QStringLiteral(" de ") + mes
                          + QStringLiteral(" de ") + QString::number(vencimento.year());
    // The figures and the words both come from Val. It must therefore already be rounded to cents
    // for the two to state the same amount.
    const util::Currency valor = util::Currency::cents(Val);
    Valor->caption = QStringLiteral("R$") + recibos::Dinheiro(Val);
    const QString palavras = ValorExtenso(QStringLiteral("REAL "), QStringLiteral("REAIS "), valor);
    // Only the first letter stays a capital: "CEM REAIS" becomes "Cem reais".
    const QString quantia = palavras.left(1).toUpper() + palavras.mid(1).toLower();
    Texto->caption = QStringLiteral("Aos(s) ") + NumeroPorExtensoMinusculo(vencimento.day()) + QStringLiteral(" de ") + mes
                     + QStringLiteral(" de ") + NumeroPorExtensoMinusculo(vencimento.year())
                     + QStringLiteral(", pagarei por esta única via de NOTA PROMISSÓRIA a(o) ") + e("RAZAOSOCIAL")
                     + QStringLiteral(", CNPJ ") + emp.field(QStringLiteral("CNPJ")).displayText()
                     + QStringLiteral(" ou à sua ordem, a quantia de ") + quantia
                     + QStringLiteral(" em moeda corrente deste país, pagável em ") + e("CIDADE");
    Emissao->caption = Data.toString(QStringLiteral("dd/MM/yyyy"));
    db::DataSet& p = *Dados->Paciente;
    // With no patient row available the function gives empty strings instead of reading a field,
    // so the note can still be printed with the address parts blank.
    const auto c = [&p](const char* campo) {
        return p.active() && !p.isEmpty() ? p.field(QString::fromLatin1(campo)).asString() : QString();
    };
    EnderecoEmitente->caption = c("ENDERECO") + QStringLiteral(", ") + c("BAIRRO").trimmed() + QStringLiteral(", ")
                                + c("CIDADE").trimmed() + QLatin1Char('/') + c("UF") + QStringLiteral(" CEP:") + c("CEP");
}

bool TNotaPromissoria::Imprime(bool direto)
{
    // Filling the labels on each call lets one object be reused after Val, Data or the current
    // patient has changed.
    Prepara();
    return SaidaRecibo()(*this, direto);
}
