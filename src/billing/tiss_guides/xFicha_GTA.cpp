/*
 * Draws the outpatient treatment guide as a single A4 title band and fills it from the current
 * attendance, patient, company and user. The constructor places the boxes and notes in campos_
 * which label takes which field of which dataset; the values are read only when a print starts.
 * Values that need more than one plain field, such as address, telephone, age and requesting
 * doctor, have labels of their own and are put together in the same handler. The last function
 * hands this page and its companion to the record's composite.
 */
#include "billing/tiss_guides/xFicha_GTA.h"

#include <QCoreApplication>
#include <QDir>

#include "billing/tiss_guides/xFicha_InterPROCESP.h"
#include "billing/tiss_guides/xLeituraGuia.h"
#include "core/xParametros.h"
#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/CompositeReport.h"
#include "reception/record/xCompostoCPS.h"
#include "platform/report/DataPicture.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Shape.h"

namespace {
namespace WS_UNIDADE {

report::Label* escrito(report::Band& b, qreal x, qreal y, qreal w, const QString& t, qreal pontos = 8,
                       int estilo = report::Regular)
{
    auto* l = b.addLabel(QRectF(x, y, w, 5), t);
    l->font = report::font(QStringLiteral("Arial"), pontos, estilo);
    return l;
}

// A framed box with its caption and the value under it; the value returned.
report::Label* caixa(report::Band& b, qreal x, qreal y, qreal w, const QString& legenda)
{
    // The frame is 10 mm high. The caption takes the top, and the value starts 4.5 mm down and
    // ends at 9.5, so it stays inside.
    auto* quadro = b.add<report::Shape>(QRectF(x, y, w, 10), report::ShapeType::Rectangle);
    quadro->penWidth = 0.2;
    escrito(b, x + 1, y + 0.5, w - 2, legenda, 6);
    return escrito(b, x + 1, y + 4.5, w - 2, {}, 9);
}

// Returns an empty string for a dataset that is null, closed or without rows, so the guide prints
// with blank boxes in those cases.
QString texto(db::DataSet* ds, const char* nome)
{
    if (!ds || !ds->active() || ds->isEmpty())
        return {};
    return ImpressoDaGuia(*ds, nome).trimmed();
}

}  // namespace WS_UNIDADE
}  // namespace

// The path starts from the program's folder, not the working directory. A file that cannot be
// loaded gives a null QImage, which the callers test before showing it.
QImage CabecalhoGTA()
{
    const QString arquivo = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("figuras/gta_go.png"));
    return QImage(arquivo);
}

TFicha_GTA::TFicha_GTA(TDados& d) : d_(d)
{
    using namespace WS_UNIDADE;
    page.setPaper(report::Paper::A4);
    page.margins = {10, 10, 10, 10};
    title = QStringLiteral("Relatório do TREVANO");
    auto* b = addBand(report::BandType::Title, 268.6);
    b->name = QStringLiteral("TitleBand1");
    b->stretch = false;
    // Bound directly to the dataset's LOGO field, so it does not go through campos_.
    auto* logo = b->add<report::DataPicture>(QRectF(0, 0, 30, 15), d.Empresas, QStringLiteral("LOGO"));
    logo->stretch = true;
    CabecalhoGO = b->add<report::Picture>(QRectF(32, 0, 120, 15));
    CabecalhoGO->stretch = true;
    // Registers a label for the loop in QuickRepBeforePrint. The number picks the dataset: 0 CPS1,
    // 1 Paciente, 2 Empresas, 3 Vendedor.
    auto campo = [this](report::Label* l, int fonte, const char* nome) { campos_.push_back({l, fonte, nome}); };
    campo(escrito(*b, 32, 16, 120, {}, 10, report::Bold), 2, "RAZAOSOCIAL");
    auto* cps = escrito(*b, 160, 2, 30, {}, 10, report::Bold);
    cps->alignment = Qt::AlignRight;
    campo(cps, 0, "CODIGOCPS");
    escrito(*b, 0, 23, 12, QStringLiteral("Leito: "));
    campo(escrito(*b, 12, 23, 20, {}), 0, "A_LEITO");
    escrito(*b, 35, 23, 10, QStringLiteral("Data:"));
    campo(escrito(*b, 45, 23, 25, {}), 0, "A_DATAFAT");
    escrito(*b, 72, 23, 10, QStringLiteral("Hora:"));
    campo(escrito(*b, 82, 23, 20, {}), 0, "A_HORA");
    w_CaptionMedicoSol = escrito(*b, 105, 23, 32, QStringLiteral("Redoda Solicitante: "));
    w_medicosol = escrito(*b, 137, 23, 53, {});
    auto* titulo = escrito(*b, 0, 30, 190, QStringLiteral("GUIA DE TRATAMENTO AMBULATORIAL (GTA)"), 12, report::Bold);
    titulo->alignment = Qt::AlignHCenter;
    titulo->geometry.setHeight(7);
    escrito(*b, 0, 38, 190, QStringLiteral("Identificação do Paciente"), 9, report::Bold);
    campo(caixa(*b, 0, 44, 120, QStringLiteral("Nome Paciente")), 1, "A_NOME");
    campo(caixa(*b, 120, 44, 30, QStringLiteral("N do Prontuário")), 1, "CODIGOPAC");
    campo(caixa(*b, 150, 44, 40, QStringLiteral("Cartão Nacional de Saúde (CNS)")), 1, "MATRICULA");
    campo(caixa(*b, 0, 54, 30, QStringLiteral("Data de Nascimento")), 1, "NASC");
    // Kept apart from campos_ because the age is calculated from two dates.
    w_IDADE = caixa(*b, 30, 54, 50, QStringLiteral("Idade"));
    campo(caixa(*b, 80, 54, 20, QStringLiteral("Sexo")), 1, "SEXO");
    campo(caixa(*b, 100, 54, 45, QStringLiteral("SisPreNatal")), 1, "SISPRENATAL");
    // The layout's second sex caption over the SisPreNatal box.
    escrito(*b, 101, 54.5, 12, QStringLiteral(" Sexo"), 6);
    campo(escrito(*b, 130, 58.5, 14, {}, 9), 1, "SEXO");
    campo(caixa(*b, 145, 54, 45, QStringLiteral("N do Prontuário Antigo")), 1, "PRONTUARIO");
    campo(caixa(*b, 0, 64, 120, QStringLiteral("Nome da Mãe")), 1, "MAE");
    w_TELEFONE = caixa(*b, 120, 64, 70, QStringLiteral("Telefone de Contato"));
    W_ENDERECO = caixa(*b, 0, 74, 190, QStringLiteral("Endereço (Rua, Nº, Bairro)"));
    campo(caixa(*b, 0, 84, 80, QStringLiteral("Municipio Residência")), 1, "CIDADE");
    caixa(*b, 80, 84, 45, QStringLiteral("Cód. IBGE do Município"));
    campo(caixa(*b, 125, 84, 20, QStringLiteral("UF")), 1, "UF");
    campo(caixa(*b, 145, 84, 45, QStringLiteral("CEP")), 1, "CEP");
    const struct {
        const char* nome;
        qreal topo, altura;
    } areas[] = {{"Procedência", 96, 14},      {"História Clínica", 110, 30}, {"Exame Físico", 140, 25},
                 {"Exames Solicitados", 165, 20}, {"Hipótese Disgnóstica", 185, 15}, {"Conduta", 200, 35}};
    // The areas are stacked without gaps: each top is the one before plus its height, as in 96 +
    // 14 = 110 and 110 + 30 = 140. Changing a height means moving the areas below it.
    for (const auto& a : areas) {
        auto* q = b->add<report::Shape>(QRectF(0, a.topo, 190, a.altura), report::ShapeType::Rectangle);
        q->penWidth = 0.2;
        escrito(*b, 1, a.topo + 0.5, 100, QString::fromUtf8(a.nome), 7, report::Bold);
    }
    auto* usuario = escrito(*b, 0, 246, 60, {}, 8);
    usuario->alignment = Qt::AlignHCenter;
    campo(usuario, 3, "A_NOME");
    const char* assinaturas[] = {"Recepcionista / Atendente", "Assinatura Carimbo do Médico", "Paciente/Responsável"};
    for (int i = 0; i < 3; ++i) {
        b->add<report::Shape>(QRectF(i * 65, 251, 60, 0.5), report::ShapeType::HorizontalLine);
        auto* l = escrito(*b, i * 65, 252, 60, QString::fromUtf8(assinaturas[i]), 7);
        l->alignment = Qt::AlignHCenter;
    }
    beforePrint = [this](report::Report&, bool&) { QuickRepBeforePrint(); };
}

// Refills every variable label from the datasets' current rows, so one report object can be
// printed for different attendances.
void TFicha_GTA::QuickRepBeforePrint()
{
    using namespace WS_UNIDADE;
    // Starts from "N" at each print, so that the answer of an earlier print is not the starting
    // value.
    xNomeMedico = QStringLiteral("N");
    BuscaParametro(QStringLiteral("MedicoSolicitanteNaGTA"), xNomeMedico);
    // Only a capital "S", with or without blanks around it, shows the requesting doctor.
    const bool mostra = xNomeMedico.trimmed() == QStringLiteral("S");
    w_CaptionMedicoSol->enabled = mostra;
    w_medicosol->enabled = mostra;
    w_medicosol->caption.clear();
    const QString crm = texto(d_.CPS1, "SOLCREMEB");
    const QString uf = texto(d_.CPS1, "UFCREMEBSOL");
    // The query matches council number and state together, so it is not run when either is empty;
    // the name then stays cleared.
    if (mostra && !crm.isEmpty() && !uf.isEmpty()) {
        db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
        // The column is compared as text because the number is bound as a string.
        q.setSql(QStringLiteral("SELECT FIRST 1 NOME FROM MEDICOSOLICITANTE WHERE CAST(CREMEB AS VARCHAR(15)) = :CREMEB "
                                "AND UF = :UF"));
        q.param(QStringLiteral("CREMEB")).setValue(crm);
        q.param(QStringLiteral("UF")).setValue(uf);
        q.execute();
        if (q.next()) {
            w_medicosol->caption = q.value(0).toString();
            q.close();
        }
    }
    const bool go = texto(d_.Empresas, "UF").toUpper() == QStringLiteral("GO");
    CabecalhoGO->image = go ? CabecalhoGTA() : QImage();
    // Also switched off when the state matches but the picture could not be loaded.
    CabecalhoGO->enabled = go && !CabecalhoGO->image.isNull();
    for (const Campo& c : campos_) {
        db::DataSet* ds = c.fonte == 0 ? d_.CPS1 : c.fonte == 1 ? d_.Paciente : c.fonte == 2 ? d_.Empresas : d_.Vendedor;
        c.valor->caption = texto(ds, c.campo);
    }
    // Street "Rua A", number "10" and district "Centro" give "Rua A, 10-Centro"; without a
    // district the dash is left out as well.
    QString endereco = texto(d_.Paciente, "ENDERECO") + QStringLiteral(", ") + texto(d_.Paciente, "NUMERO");
    const QString bairro = texto(d_.Paciente, "BAIRRO");
    if (!bairro.isEmpty())
        endereco += QStringLiteral("-") + bairro;
    const QString complemento = texto(d_.Paciente, "COMPLEMENTO");
    if (!complemento.isEmpty())
        endereco += complemento;
    W_ENDERECO->caption = endereco;
    const QString telefone = texto(d_.Paciente, "TELEFONE");
    // Fewer than five characters do not count as a telephone number. An entry such as "71" gives
    // way to the mobile number.
    w_TELEFONE->caption = telefone.size() >= 5 ? telefone : texto(d_.Paciente, "CELULAR");
    // The dates are read as dates, not through texto(). With no row the QDate is invalid, and the
    // age box stays empty.
    const QDate atendimento = d_.CPS1->active() && !d_.CPS1->isEmpty()
                                  ? d_.CPS1->field(QStringLiteral("A_DATAFAT")).asDateTime().date()
                                  : QDate();
    const QDate nascimento = d_.Paciente->active() && !d_.Paciente->isEmpty()
                                 ? d_.Paciente->field(QStringLiteral("NASC")).asDateTime().date()
                                 : QDate();
    // The age is that on the day of the attendance, so a guide printed again later shows the same
    // one.
    w_IDADE->caption = nascimento.isValid() && atendimento.isValid() ? IdadeExtenso(atendimento, nascimento) : QString();
}

// The order here is the page order: the guide first, then the special procedures sheet. Ownership
// of both passes to composto; d is kept by reference and has to outlive them.
void AdicionaFichaGTA(TDados& d, CompostoCPS& composto)
{
    composto.Guarda(std::make_unique<TFicha_GTA>(d));
    composto.Guarda(std::make_unique<TFicha_InterPROCESP>(d));
}
