/*
 * Lays out one receipt copy on a report band and fills in the parts that come from the company
 * record, along with the text helpers for money and dates. criaVia has to run first, since it
 * creates the labels and hands back the pointers that preencheEmpresa and mostraEmpresa then write
 * through. The remaining labels start empty for the calling print to fill.
 */
#include "billing/recibos/xViaRecibo.h"

#include <QDate>
#include <QDateTime>

#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/util/Currency.h"
#include "printing/prescriptions/xCabecalhoEmpresa.h"

namespace recibos {

// Each position is an offset in mm from `topo`. The lowest row, the signatures, ends at 78 + 4 =
// 82, which leaves 10 mm free before the next copy when copies are kAlturaVia (92) apart.
ViaRecibo criaVia(report::Band& banda, double topo)
{
    using impresso::rotuloArial;
    ViaRecibo v{};
    const double y = topo;
    v.logo = banda.add<report::Picture>(QRectF(0, y, 30, 20));
    v.logo->stretch = true;
    v.razao = rotuloArial(banda, {32, y, 120, 5}, {}, 11, report::Bold | report::Italic);
    v.endereco = rotuloArial(banda, {32, y + 5, 120, 4}, {});
    v.cidade = rotuloArial(banda, {32, y + 9, 120, 4}, {});
    v.email = rotuloArial(banda, {32, y + 13, 80, 4}, {});
    v.telefone = rotuloArial(banda, {112, y + 13, 40, 4}, {});
    v.cnpj = rotuloArial(banda, {32, y + 17, 80, 4}, {});
    v.impresso = rotuloArial(banda, {120, y, 70, 4}, {}, 7);
    v.impresso->alignment = Qt::AlignRight;
    // Lies across the same area as the company lines, so the two must not be enabled together;
    // mostraEmpresa switches between them.
    v.tituloInstituicao = rotuloArial(banda, {0, y + 4, 190, 8}, {}, 14, report::Bold);
    v.tituloInstituicao->alignment = Qt::AlignHCenter;
    v.titulo = rotuloArial(banda, {60, y + 22, 70, 7}, QStringLiteral("R  E  C  I  B  O"), 14, report::Bold);
    v.titulo->alignment = Qt::AlignHCenter;
    v.via = rotuloArial(banda, {135, y + 22, 55, 5}, {}, 9, report::Bold);
    v.via->alignment = Qt::AlignRight;
    v.referencia1 = rotuloArial(banda, {0, y + 30, 45, 4}, {});
    v.referencia2 = rotuloArial(banda, {47, y + 30, 35, 4}, {});
    v.referencia3 = rotuloArial(banda, {84, y + 30, 50, 4}, {});
    v.referencia4 = rotuloArial(banda, {0, y + 34, 134, 4}, {});
    v.valor = rotuloArial(banda, {136, y + 30, 54, 6}, {}, 11, report::Bold);
    v.valor->alignment = Qt::AlignRight;
    v.frase = rotuloArial(banda, {0, y + 40, 190, 20}, {}, 10);
    v.frase->wordWrap = true;
    v.profissional = rotuloArial(banda, {0, y + 61, 190, 4}, {});
    v.localData = rotuloArial(banda, {0, y + 66, 190, 4}, {}, 9);
    v.localData->alignment = Qt::AlignRight;
    v.assinaturaPaciente = rotuloArial(banda, {0, y + 78, 90, 4}, {});
    v.assinaturaPaciente->alignment = Qt::AlignHCenter;
    v.assinaturaPaciente->frame.top = true;
    // Starts switched off: a print that wants the patient's signature line has to enable it.
    v.assinaturaPaciente->enabled = false;
    v.assinatura = rotuloArial(banda, {100, y + 78, 90, 4}, {});
    v.assinatura->alignment = Qt::AlignHCenter;
    v.assinatura->frame.top = true;
    return v;
}

// Reads whichever company row is current and does not move the dataset. The clock is read on each
// call, so copies filled one after another can show different seconds.
void preencheEmpresa(TDados& dados, ViaRecibo& via)
{
    db::DataSet& emp = *dados.Empresas;
    if (!emp.active())
        emp.open();
    const auto c = [&emp](const char* campo) { return emp.field(QString::fromLatin1(campo)).asString(); };
    via.razao->caption = c("RAZAOSOCIAL");
    via.endereco->caption = ComRotulo(QStringLiteral("Endereço: "), LinhaEndereco(c("ENDERECO"), c("NUMERO"), c("BAIRRO")));
    via.cidade->caption = QStringLiteral("Cidade..: ") + c("CIDADE") + QStringLiteral(" - ") + c("UF");
    via.email->caption = QStringLiteral("E-mail..: ") + c("EMAIL");
    via.telefone->caption = QStringLiteral("Telefone: ") + c("TELEFONE");
    via.cnpj->caption = QStringLiteral("CNPJ: ") + emp.field(QStringLiteral("CNPJ")).displayText();
    via.impresso->caption = QStringLiteral("Impresso em- Data/Horário: ")
                            + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    // Cleared first so that a company with no LOGO does not keep the picture of an earlier
    // filling.
    via.logo->clear();
    if (db::Field* f = emp.findField(QStringLiteral("LOGO")); f && !f->isNull())
        via.logo->loadFromData(f->asBytes());
}

// The print moment (`impresso`) is not touched here, so it stays visible under either header.
void mostraEmpresa(ViaRecibo& via, bool mostra)
{
    via.logo->enabled = mostra;
    for (report::Label* l : {via.razao, via.endereco, via.cidade, via.email, via.telefone, via.cnpj})
        l->enabled = mostra;
    via.tituloInstituicao->enabled = !mostra;
}

QString Dinheiro(double valor)
{
    return util::Currency::cents(valor).toBrazilian(2);
}

QString NomeMes(int mes)
{
    static const char* const nomes[] = {"Janeiro", "Fevereiro", "Março", "Abril",    "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    // Months count from 1 and the array from 0: 3 reads nomes[2], "Março". Values such as 0 or 13
    // give a null string instead of reading past the array.
    return mes >= 1 && mes <= 12 ? QString::fromUtf8(nomes[mes - 1]) : QString();
}

QString LocalEData(const QString& cidade, const QDate& data)
{
    return cidade + QStringLiteral(", ") + QString::number(data.day()) + QStringLiteral(" de ") + NomeMes(data.month())
           + QStringLiteral(" de ") + QString::number(data.year());
}

}  // namespace recibos
