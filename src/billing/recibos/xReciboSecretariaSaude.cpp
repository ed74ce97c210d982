/*
 * Builds and previews a one-page receipt for the current attendance, with the person's data, the
 * documents and a declaration taken from a parameter. MostraReciboSecretariaSaude creates the
 * report, sets the title of the person box, calls Prepara and passes the report to SaidaRecibo.
 * Prepara reads the shared data sets for the company, attendance, patient, health plan and user.
 * It also moves the patient and plan sets to match the attendance, so other code using those sets
 * sees the new position.
 */
#include "billing/recibos/xReciboSecretariaSaude.h"

#include <QDate>

#include "billing/recibos/xSaidaRecibo.h"
#include "core/xParametros.h"
#include "core/xRotinasDatas.h"
#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Picture.h"
#include "printing/prescriptions/xCabecalhoEmpresa.h"

TReciboSecretariaSaude::TReciboSecretariaSaude()
{
    using impresso::campoRotulado;
    using impresso::rotuloArial;
    title = QStringLiteral("Relatório do TREVANO");
    page.setPaper(report::Paper::A4);
    page.margins = {10, 10, 10, 10};
    report::Band* cab = addBand(report::BandType::PageHeader, 34);
    Logo = cab->add<report::Picture>(QRectF(0, 0, 28, 20));
    Logo->stretch = true;
    Razao = rotuloArial(*cab, {30, 0, 120, 6}, {}, 12, report::Bold);
    Endereco = rotuloArial(*cab, {30, 6, 120, 4}, {});
    Cidade = rotuloArial(*cab, {30, 10, 120, 4}, {});
    Atendimento = rotuloArial(*cab, {150, 0, 40, 4}, {});
    DataHora = rotuloArial(*cab, {150, 5, 40, 4}, {});
    auto* titulo = rotuloArial(*cab, {0, 24, 190, 8}, QStringLiteral("Recibo"), 14, report::Bold);
    titulo->alignment = Qt::AlignHCenter;

    // In each campoRotulado call of this band, the first, third and fourth numbers add up to at
    // most 190, the A4 width of 210 less two margins of 10; Registro, with 132 + 18 + 40, fills it
    // exactly. Keep to this when moving or widening a field.
    report::Band* det = addBand(report::BandType::Detail, 62);
    TituloPessoa = rotuloArial(*det, {0, 0, 190, 5}, {}, 9, report::Bold);
    TituloPessoa->frame.bottom = true;
    Nome = campoRotulado(*det, 0, 6, 20, 110, QStringLiteral("Nome:"));
    Registro = campoRotulado(*det, 132, 6, 18, 40, QStringLiteral("Registro:"));
    Nasc = campoRotulado(*det, 0, 11, 20, 30, QStringLiteral("Nasc:"));
    Idade = campoRotulado(*det, 52, 11, 14, 50, QStringLiteral("Idade:"));
    Responsavel = campoRotulado(*det, 0, 16, 24, 100, QStringLiteral("Responsável:"));
    Telefone = campoRotulado(*det, 126, 16, 18, 46, QStringLiteral("Telefone:"));
    EnderecoPaciente = campoRotulado(*det, 0, 21, 20, 170, QStringLiteral("Endereço:"));
    Natural = campoRotulado(*det, 0, 26, 20, 60, QStringLiteral("Natural:"));
    Convenio = campoRotulado(*det, 0, 31, 20, 100, QStringLiteral("Convênio:"));
    Credenciamento = campoRotulado(*det, 0, 36, 46, 60, QStringLiteral("Cod. de Credenciamento:"));
    TipoAtendimento = campoRotulado(*det, 108, 36, 40, 30, QStringLiteral("Tipo de Atendimento:"));
    auto* documento = rotuloArial(*det, {0, 43, 190, 5}, QStringLiteral(" Documento "), 9, report::Bold);
    documento->frame.bottom = true;
    Matricula = campoRotulado(*det, 0, 49, 20, 50, QStringLiteral("Matricula:"));
    Identidade = campoRotulado(*det, 72, 49, 32, 40, QStringLiteral("Doc. Identidade:"));
    Trabalho = campoRotulado(*det, 0, 54, 20, 100, QStringLiteral("Trabalho:"));

    // The declaration has a child band of its own below the person's data. The memo's 86 plus its
    // offset of 2 fit in the band's 90, so a taller memo needs a taller band too.
    report::Band* declaracao = det->addChild(90);
    Declaracao = declaracao->add<report::Memo>(QRectF(0, 2, 190, 86));
    Declaracao->font = report::font(QStringLiteral("Arial"), 10);

    report::Band* rodape = addBand(report::BandType::PageFooter, 8);
    Atendente = rotuloArial(*rodape, {0, 2, 90, 4}, {}, 7);
    impresso::rodapeDataHoraPagina(*rodape, 92, 32);
}

// CPS1 must already stand on the attendance to print. The title of the person box is not touched
// here; the caller sets it.
void TReciboSecretariaSaude::Prepara()
{
    db::DataSet& emp = *Dados->Empresas;
    if (!emp.active())
        emp.open();
    db::DataSet& cps1 = *Dados->CPS1;
    // This has to come before any read of Paciente: it receives the attendance's patient code, so
    // that the personal data below belong to the same person as the attendance.
    Dados->FixaPaciente(cps1.field(QStringLiteral("CODIGOPAC")).asString());
    db::DataSet& pac = *Dados->Paciente;
    db::DataSet& conv = *Dados->Convenio;
    if (!conv.active())
        conv.open();
    // The search runs only when the plan set stands on another plan than the attendance's. The
    // name and accreditation code printed below are read from its current row.
    if (conv.field(QStringLiteral("CONVENIO")).asInteger() != cps1.field(QStringLiteral("CONVENIO")).asInteger())
        conv.locate(QStringLiteral("CONVENIO"), cps1.field(QStringLiteral("CONVENIO")).value());
    const auto e = [&emp](const char* c) { return emp.field(QString::fromLatin1(c)).asString(); };
    const auto a = [&cps1](const char* c) { return cps1.field(QString::fromLatin1(c)).asString(); };
    const auto p = [&pac](const char* c) { return pac.field(QString::fromLatin1(c)).asString(); };
    Razao->caption = e("RAZAOSOCIAL");
    Endereco->caption = e("ENDERECO") + QStringLiteral(", ") + e("NUMERO") + QStringLiteral(" - ") + e("BAIRRO");
    Cidade->caption = e("CIDADE") + QStringLiteral(" - ") + e("UF");
    // Without the clear, a second Prepara on the same object could keep the earlier picture when
    // the company has no logo.
    Logo->clear();
    if (db::Field* f = emp.findField(QStringLiteral("LOGO")); f && !f->isNull())
        Logo->loadFromData(f->asBytes());
    Atendimento->caption = QStringLiteral("Atendimento: ") + a("CODIGOCPS");
    // Only the date part is taken from A_DATAFAT; the time printed beside it comes from A_HORA.
    const QDate data = cps1.field(QStringLiteral("A_DATAFAT")).asDateTime().date();
    DataHora->caption = QStringLiteral("Data/Hora ") + data.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ')
                        + cps1.field(QStringLiteral("A_HORA")).asDateTime().time().toString(QStringLiteral("hh:mm"));
    Nome->caption = a("A_NOME");
    Registro->caption = a("CODIGOPAC");
    const QDate nascimento = pac.field(QStringLiteral("NASC")).asDateTime().date();
    Nasc->caption = nascimento.toString(QStringLiteral("dd/MM/yyyy"));
    // The age is worked out at the attendance date, not today, so a receipt printed again years
    // later still shows the same age.
    Idade->caption = IdadeExtenso(data, nascimento);
    Responsavel->caption = p("SEGURADO");
    Telefone->caption = p("TELEFONE");
    EnderecoPaciente->caption = p("ENDERECO") + QStringLiteral(", ") + p("NUMERO") + QStringLiteral(" - ") + p("BAIRRO")
                                + QStringLiteral(" - ") + p("CIDADE") + QLatin1Char('/') + p("UF");
    Natural->caption = p("NATURALIDADE");
    Convenio->caption = conv.field(QStringLiteral("A_NOME")).asString();
    Credenciamento->caption = conv.field(QStringLiteral("CODCRED")).asString();
    TipoAtendimento->caption = a("CODIGOPLA");
    Matricula->caption = a("MATRICULA");
    Identidade->caption = p("IDENTIDADE");
    Trabalho->caption = p("TRABALHO");
    // The declaration names a municipality, an amount and a signatory: the installation's text.
    Declaracao->lines = BuscaTextoParametro(QStringLiteral("InstTextoReciboSecretariaSaude")).split(QLatin1Char('\n'));
    // The user's nickname is preferred for the footer. One that is empty or only spaces counts as
    // missing, and the full name is printed in its place.
    const QString apelido = Dados->Vendedor->field(QStringLiteral("APELIDO")).asString();
    Atendente->caption = QStringLiteral("Atendente: ")
                         + (apelido.trimmed().isEmpty() ? Dados->Vendedor->field(QStringLiteral("A_NOME")).asString() : apelido);
}

// The caption given changes only the title of the person box; the data come from the same
// attendance and patient whichever entry was chosen.
void MostraReciboSecretariaSaude(const QString& legenda)
{
    // The report is a local object and is destroyed on return, so the output step must be finished
    // with it by then and must not keep a reference to it.
    TReciboSecretariaSaude recibo;
    recibo.TituloPessoa->caption = TiraAtalho(legenda);
    recibo.Prepara();
    SaidaRecibo()(recibo, false);
}
