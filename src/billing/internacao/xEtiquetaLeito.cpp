/*
 * Draws a one-page card whose captions and tick boxes are fixed at construction and whose values
 * are read at print time. Prepara and Mostra each hold an EmpresaDoPlano object while the report
 * runs; the before-print hook QuickRepBeforePrint then reads the company, the attendance and the
 * patient from the shared datasets. The bed text is the exception: the opener must put it in setor
 * beforehand.
 */
#include "billing/internacao/xEtiquetaLeito.h"

#include "printing/xImpressoInternacao.h"
#include "core/xParametros.h"
#include "core/xRotinasDatas.h"
#include "data/atendimento/xEmpresaDeVolta.h"
#include "data/xDados.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

using namespace impresso_internacao;

namespace {

// The card prints these in this order, one row each; the constructor's loop expects eight of them.
constexpr const char* kRiscos[] = {"RISCO DE QUEDA",   "RISCO DE FLEBITE",  "RISCO DE ÚLCERA POR PRESSÃO",
                                   "RISCO DE TVP",     "RISCO DE EXTUBAÇÃO", "RISCO DE BRONCOASPIRAÇÃO",
                                   "RISCO DE INFECÇÃO", "ALERGIA MEDICAMENTOSA OU ALIMENTAR"};
// Position of "RISCO DE EXTUBAÇÃO" in kRiscos, counted from 0. It must follow a reordering of the
// list, or a different row would be the one that can be hidden.
constexpr int kExtubacao = 4;

// A closed dataset, an absent column and a null value all give an invalid QDate instead of an
// error.
QDate dataDe(db::DataSet& ds, const char* campo)
{
    const db::Field* f = ds.active() ? ds.findField(QString::fromLatin1(campo)) : nullptr;
    return f && !f->isNull() ? f->asDateTime().date() : QDate();
}

}  // namespace

TEtiquetaLeito& TEtiquetaLeito::Instancia()
{
    return Mantido<TEtiquetaLeito>();
}

// The code is compared as trimmed text, so " 7 " gives "7-Cirurgico", while "07" matches nothing
// and gives an empty text.
QString TEtiquetaLeito::TipoInternacao(const QString& tipoatend1)
{
    const QString t = tipoatend1.trimmed();
    if (t == QLatin1String("0"))
        return QStringLiteral("0-Nenhum");
    // Code 5 has two readings, decided by a parameter: exactly "S" prints it as neonatal, and
    // another value, such as the "N" set beforehand, as psychiatric.
    if (t == QLatin1String("5")) {
        QString neonatal = QStringLiteral("N");
        BuscaParametro(QStringLiteral("PEDIATRIAPARANEONATAL"), neonatal);
        return neonatal == QLatin1String("S") ? QStringLiteral("5-NeoNatal") : QStringLiteral("5-Psiquiatria");
    }
    if (t == QLatin1String("6"))
        return QStringLiteral("6-Clinico");
    if (t == QLatin1String("7"))
        return QStringLiteral("7-Cirurgico");
    if (t == QLatin1String("8"))
        return QStringLiteral("8-Obstetrico");
    if (t == QLatin1String("9"))
        return QStringLiteral("9-Pediátrico");
    return {};
}

TEtiquetaLeito::TEtiquetaLeito()
{
    title = QStringLiteral("Etiqueta de Leito");
    page.setPaper(report::Paper::A4);
    beforePrint = [this](report::Report&, bool&) { QuickRepBeforePrint(); };
    // Dividing by px(1) brings the content width back to the unscaled units that rotulo takes; the
    // Shape below takes converted ones.
    const qreal w = page.contentWidth() / report::px(1);
    report::Band* b = addBand(report::BandType::Title, report::px(1000));
    w_Empresa = rotulo(b, 0, 0, w, QString(), 14, true);
    w_Empresa->alignment = Qt::AlignHCenter;
    // Adds a caption and an empty value label beside it, and returns the value label, whose text
    // is filled at print time.
    const auto campo = [b](qreal y, const QString& legenda) {
        rotulo(b, 0, y, 90, legenda, 10, true);
        return rotulo(b, 92, y, 600, QString(), 10);
    };
    w_Admissao = campo(30, QStringLiteral("Admissão:"));
    w_Setor = campo(48, QStringLiteral("Setor:"));
    w_Paciente = campo(66, QStringLiteral("Paciente:"));
    w_Atendimento = campo(84, QStringLiteral("Atendimento:"));
    w_Mae = campo(102, QStringLiteral("Mãe:"));
    w_Nascimento = campo(120, QStringLiteral("Nascimento:"));
    w_Idade = campo(138, QStringLiteral("Idade:"));
    w_Tipo = campo(156, QStringLiteral("Tipo:"));
    qreal y = 184;
    // y moves down with the rows and leaves the loop at 184 + 8 * 24 = 376, from where the
    // sections below are placed. The extubation row, i = 4, lies at 184 + 4 * 24 = 280.
    for (int i = 0; i < 8; ++i, y += 24) {
        report::Label* risco = rotulo(b, 4, y + 4, 330, QString::fromUtf8(kRiscos[i]), 9, true);
        report::Label* opcoes = rotulo(b, 340, y + 4, 300, QStringLiteral("SIM (        )     NÃO (       )"), 9);
        // This row's three parts are remembered so that they can be switched off together. The
        // other rows have fixed positions and do not close the gap.
        if (i == kExtubacao) {
            w_Extubacao = risco;
            w_ExtubacaoOpcoes = opcoes;
            w_ExtubacaoQuadro = b->add<report::Shape>(QRectF(0, report::px(y), page.contentWidth(), report::px(22)));
        }
    }
    rotulo(b, 0, y + 6, w, QStringLiteral("SISTEMA DE CLASSIFICAÇÃO DE PACIENTE"), 10, true);
    rotulo(b, 0, y + 24, 240, QStringLiteral("PAC. COM CUIDADOS MÍNIMOS"), 9);
    rotulo(b, 240, y + 24, 260, QStringLiteral("PAC. COM CUIDADOS INTERMEDIÁRIOS"), 9);
    rotulo(b, 500, y + 24, 240, QStringLiteral("PAC. COM CUIDADOS INTENSIVOS"), 9);
    y += 50;
    rotulo(b, 0, y, w, QStringLiteral("Tipo Dieta"), 10, true);
    const char* const dietas[] = {"( ) Branda ", "( ) Pastosa", "( ) Líquida", "( ) Sonda", "( ) DM",
                                  "( ) HAS",     "( ) Laxante", "( ) Zero",    "( ) Outros ___________"};
    for (int i = 0; i < 9; ++i)
        rotulo(b, (i % 5) * 140, y + 18 + (i / 5) * 18, 138, QString::fromUtf8(dietas[i]), 9);
    y += 70;
    rotulo(b, 0, y, w, QStringLiteral("OBSERVAÇÕES:"), 10, true);
    rotulo(b, 0, y + 110, w, QStringLiteral("ENFERMEIRO - ASSINATURA / CARIMBO"), 10, true)->alignment = Qt::AlignHCenter;
}

void TEtiquetaLeito::Prepara()
{
    // The object must live until render() returns, because the hook reads the company's name
    // during it. A CONVENIO that is not a number becomes 0 through toInt.
    const EmpresaDoPlano empresa(texto(*Dados->CPS1, "CONVENIO").toInt());
    render();
}

void TEtiquetaLeito::Mostra(bool direto)
{
    // Does not go through Prepara: the report itself is handed over, and the company object lasts
    // until that call returns.
    const EmpresaDoPlano empresa(texto(*Dados->CPS1, "CONVENIO").toInt());
    MostraImpressaoInternacao(*this, direto);
}

void TEtiquetaLeito::QuickRepBeforePrint()
{
    db::DataSet& cps = *Dados->CPS1;
    // Comes before the patient fields are read, since name, mother and birth date below are taken
    // from Dados->Paciente.
    Dados->FixaPaciente(texto(cps, "CODIGOPAC"));
    db::DataSet& pac = *Dados->Paciente;
    w_Empresa->caption = texto(*Dados->Empresas, "APELIDO");
    w_Admissao->caption = data(cps, "A_DATAFAT");
    w_Setor->caption = setor;
    // An APELIDO that is not blank takes the place of A_NOME on the card.
    const QString apelido = texto(pac, "APELIDO").trimmed();
    w_Paciente->caption = apelido.isEmpty() ? texto(pac, "A_NOME") : apelido;
    w_Atendimento->caption = texto(cps, "CODIGOCPS");
    w_Mae->caption = texto(pac, "MAE");
    w_Nascimento->caption = data(pac, "NASC");
    const QDate nasc = dataDe(pac, "NASC");
    // The age is taken against A_DATAFAT and not today, so a later reprint shows the same age.
    w_Idade->caption = nasc.isValid() ? IdadeImpressao(dataDe(cps, "A_DATAFAT"), nasc) : QString();
    w_Tipo->caption = TipoInternacao(texto(cps, "TIPOATEND1"));
    QString semExtubacao = QStringLiteral("N");
    BuscaParametro(QStringLiteral("InstEtiquetaLeitoSemExtubacao"), semExtubacao);
    const bool mostra = semExtubacao != QLatin1String("S");
    // Set in both directions at each print, as the kept instance still has the state of the one
    // before.
    w_Extubacao->enabled = mostra;
    w_ExtubacaoOpcoes->enabled = mostra;
    w_ExtubacaoQuadro->enabled = mostra;
}
