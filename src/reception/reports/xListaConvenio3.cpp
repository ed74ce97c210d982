/*
 * Builds a one-plan summary sheet and fills it from three queries that share the parameter
 * W_CONVENIO. The constructor creates the datasets and the bands, while closures attached to the
 * bands compute the combined values during printing. DefineConvenio has to run before the report
 * does, because beforePrint reopens the datasets with whatever value the parameter holds then. The
 * plan query drives the detail band; the summary band walks the service and specialty queries
 * itself and merges them into one fixed-pitch memo. afterPrint closes all three again.
 */
#include "reception/reports/xListaConvenio3.h"
#include "data/xCorEmpresa.h"

#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "data/xDataSetFatura.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/DataRichText.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Shape.h"
#include "platform/report/SystemData.h"
#include "reception/xFichasMarcacaoBlocos.h"
#include "registry/PacientesListas.h"

// Pairs the two lists purely by position: a rule printed beside a specialty has no relation to it.
// With 2 specialties and 3 rules the result has 3 lines, the third opening with 50 blanks; with 3
// specialties and 1 rule, the second and third lines hold only the padded specialty. Two empty
// lists give an empty result.
QStringList ColunasEspecialidadesServicos(const QStringList& especialidades,
                                          const QList<QPair<QString, QString>>& servicos)
{
    QStringList linhas;
    for (const QString& e : especialidades)
        linhas << CompletaDireita(e, 50);
    // The list grows by one line for each rule past the specialties, so i never exceeds
    // linhas.size() and an appended rule always lands at index i.
    for (int i = 0; i < servicos.size(); ++i) {
        // With both paddings at their stated width, the service starts at column 50 and its
        // authorization at column 91 (50 + 40 + 1), counting from 0. The extra blank keeps the two
        // apart when the service fills all 40 characters.
        const QString regra = CompletaDireita(servicos[i].first, 40) + QLatin1Char(' ') + servicos[i].second;
        if (i < linhas.size())
            linhas[i] += regra;
        else
            linhas << QString(50, QLatin1Char(' ')) + regra;
    }
    return linhas;
}

namespace {
namespace WS_UNIDADE {

constexpr qreal kLargura = 190;   // A4 less 10 mm each side

// Captions carry accented Portuguese letters, so they are decoded as UTF-8; the field names given
// to the data texts are plain ASCII and go through fromLatin1 instead.
report::Label* rotulo(report::Band& b, qreal x, qreal y, qreal w, const char* texto)
{
    auto* l = b.addLabel(QRectF(x, y, w, 4), QString::fromUtf8(texto));
    l->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
    return l;
}

// Only an exact "S" prints SIM. An empty value, a lowercase "s" or any other text prints NÃO.
QString simNao(db::DataSet& d, const char* campo)
{
    return CampoFichaMarcacao(&d, campo) == QLatin1String("S") ? QStringLiteral("SIM") : QStringLiteral("NÃO");
}

}  // namespace WS_UNIDADE
}  // namespace

TListaConvenio3::TListaConvenio3()
{
    namespace u = WS_UNIDADE;
    title = QStringLiteral("ListaConvenio3");
    page.setPaper(report::Paper::A4);
    page.margins = {10, 8, 10, 10};
    previewMinimizeButton = false;
    // The LEFT JOINs keep the plan's row when a table or currency code is empty or has no match;
    // an inner join would drop the plan and leave the detail band without a record. TABELAHON is
    // joined three times and MOEDASTAB four times, so each description needs its own alias, and
    // the labels below refer to those aliases.
    Convenio.reset(DataSetFatura(
        *Dados, nullptr, "Convenio",
        {QStringLiteral("SELECT C.*, H.DESCRICAO AS DESCTABHON, T.DESCRICAO AS DESCTABTAXA, B.DESCRICAO AS DESCTABCBHPM,"),
         QStringLiteral("  MH.A_NOME AS NOMEMOETABHON, MT.A_NOME AS NOMEMOETABTAXA, ME.A_NOME AS NOMEMOETABEXAME,"),
         QStringLiteral("  MR.A_NOME AS NOMEMOETABRX"),
         QStringLiteral("FROM CONVENIO C LEFT JOIN TABELAHON H ON H.NUMERO = C.TABHON"),
         QStringLiteral("  LEFT JOIN TABELAHON T ON T.NUMERO = C.TABTAXA LEFT JOIN TABELAHON B ON B.NUMERO = C.TABCBHPM"),
         QStringLiteral("  LEFT JOIN MOEDASTAB MH ON MH.A_CODMOE = C.MOETABHON LEFT JOIN MOEDASTAB MT ON MT.A_CODMOE = C.MOETABTAXA"),
         QStringLiteral("  LEFT JOIN MOEDASTAB ME ON ME.A_CODMOE = C.MOETABEXAME LEFT JOIN MOEDASTAB MR ON MR.A_CODMOE = C.MOETABRX"),
         QStringLiteral("WHERE C.CONVENIO = :W_CONVENIO"), QStringLiteral("ORDER BY C.LIBERADO, C.A_NOME")}));
    // INDICE decides the line each rule lands on, since the summary pairs rules and specialties by
    // position.
    Servicos.reset(DataSetFatura(*Dados, nullptr, "Servicos",
                                 {QStringLiteral("SELECT SERVICO, AUTORIZA FROM SERVCONVENIO WHERE CONVENIO = :W_CONVENIO"),
                                  QStringLiteral("ORDER BY INDICE")}));
    // This is an inner join, so a code in ESPECCONVENIO without a row in ESPECIALIDADE is left out
    // of the list.
    Especialidade.reset(DataSetFatura(*Dados, nullptr, "Especialidade",
                                      {QStringLiteral("SELECT E.NOME FROM ESPECCONVENIO C"),
                                       QStringLiteral("  JOIN ESPECIALIDADE E ON E.CODESP = C.ESPECIALIDADE"),
                                       QStringLiteral("WHERE C.CONVENIO = :W_CONVENIO ORDER BY E.NOME")}));
    // The data controls below are given this raw pointer, so Convenio must keep the same dataset
    // object for as long as the report exists.
    setDataSet(Convenio.get());
    db::DataSet* c = Convenio.get();

    report::Band* cab = addBand(report::BandType::PageHeader, 14);
    auto* titulo = cab->addLabel(QRectF(0, 0, u::kLargura, 6), QStringLiteral("Resumo Geral para Cobrança / Atendimento"));
    titulo->font = report::font(QStringLiteral("Arial"), 12, report::Bold);
    titulo->alignment = Qt::AlignHCenter;
    cab->add<report::SystemData>(QRectF(150, 7, 40, 4), report::SystemKind::Date, QStringLiteral("Data: "));
    cab->add<report::Shape>(QRectF(0, 12, u::kLargura, 1), report::ShapeType::HorizontalLine);

    report::Band* d = addBand(report::BandType::Detail, 150);
    // Captures the constructor's locals by reference, so it may be called only while the
    // constructor runs. The print closures further down capture just this, because they run after
    // those locals are gone.
    const auto dado = [&](qreal x, qreal y, qreal w, const char* campo, const QString& mascara = {}) {
        return d->add<report::DataText>(QRectF(x, y, w, 4), c, QString::fromLatin1(campo), mascara);
    };
    // The value starts where its caption ends. For CONSULTA the caption takes 0 to 22 and the
    // value 22 to 46, which leaves 2 mm before the next pair at 48; widening one pair means
    // shifting the rest of its row.
    const auto par = [&](qreal x, qreal y, qreal wr, const char* texto, qreal wd, const char* campo,
                         const QString& mascara = {}) {
        u::rotulo(*d, x, y, wr, texto);
        return dado(x + wr, y, wd, campo, mascara);
    };
    dado(0, 0, 16, "CONVENIO")->font = report::font(QStringLiteral("Arial"), 10, report::Bold);
    dado(18, 0, 170, "A_NOME")->font = report::font(QStringLiteral("Arial"), 10, report::Bold);
    u::rotulo(*d, 0, 6, 22, "Honorários:");
    // Stays empty until the detail band's beforePrint, because the text combines several fields
    // and no single data text could show it.
    w_Honorarios = d->addLabel(QRectF(22, 6, 74, 4), QString());
    u::rotulo(*d, 98, 6, 22, "Tabela Taxa:");
    w_TabelaTaxa = d->addLabel(QRectF(120, 6, 70, 4), QString());
    par(0, 11, 22, "Ambulatório:", 24, "CONSULTA");
    par(48, 11, 20, "Emergência:", 24, "CONSULTA1");
    par(94, 11, 34, "Periodo de Revisão:", 14, "REVISAO");
    par(144, 11, 12, "Filme:", 30, "FILME");
    u::rotulo(*d, 0, 16, 30, "Moeda p/ Exames:");
    dado(30, 16, 60, "NOMEMOETABEXAME");
    u::rotulo(*d, 94, 16, 36, "Moeda p/ Radiologia:");
    dado(130, 16, 60, "NOMEMOETABRX");
    par(0, 21, 44, "Dia de Entrega da Fatura", 14, "LIMITEENVIOFATURA");
    par(60, 21, 34, "Dias preferênciais", 12, "DIAENTREGA");
    par(106, 21, 4, "e", 12, "DIAENTREGA1");
    par(124, 21, 40, "Prazo para Pagamento", 20, "LIMITERECEBFATURA");
    u::rotulo(*d, 0, 26, 34, "Emitir Nota Fiscal");
    w_NotaFiscal = d->addLabel(QRectF(34, 26, 14, 4), QString());
    u::rotulo(*d, 60, 26, 16, "I.R.R.F.");
    w_IRRF = d->addLabel(QRectF(76, 26, 14, 4), QString());
    u::rotulo(*d, 0, 31, 110, "Materiais Especiais, Materiais Descartáveis e Medicamentos");
    u::rotulo(*d, 110, 31, 40, "(Conf. Tab. Anexo )");
    d->add<report::DataRichText>(QRectF(0, 36, u::kLargura, 16), c, QStringLiteral("MATMEDOBS"));
    dado(0, 53, 90, "ENDERECO1");
    par(92, 53, 12, "Bairro:", 50, "BAIRRO1");
    par(0, 58, 14, "Cidade:", 60, "CIDADE1");
    par(76, 58, 8, "UF:", 10, "UF1");
    par(96, 58, 14, "C.E.P.:", 24, "CEP1");
    u::rotulo(*d, 0, 63, 40, "Datas do Contrato");
    par(0, 68, 22, "Assinatura:", 24, "DATACONTRATOINI", QStringLiteral("dd/mm/yyyy"));
    par(50, 68, 32, "Próx Negociação:", 24, "DATAPROXIMANEGOC", QStringLiteral("dd/mm/yyyy"));
    par(110, 68, 32, "Termino Contrato:", 24, "DATACONTRATOFIM", QStringLiteral("dd/mm/yyyy"));
    par(0, 73, 16, "Material:", 14, "CODMAT");
    par(32, 73, 24, "Medicamento:", 14, "CODMED");
    par(72, 73, 26, "Mat. Especial:", 14, "CODESP");
    par(114, 73, 22, "Cons. Emg.:", 14, "CODEMERG");
    par(152, 73, 20, "Contraste:", 14, "CODCONTR");
    par(0, 78, 20, "Ort. Prot.:", 14, "CODORTPROT");
    par(36, 78, 10, "AMB:", 14, "AMBULATORIO");
    par(62, 78, 10, "EMG:", 14, "EMERGENCIA");
    par(88, 78, 10, "INT:", 14, "INTERNAMENTO");
    par(0, 83, 30, "Recurso de Glosa", 16, "DIASGLOSA");
    par(50, 83, 44, "Prazo de Pagto. de Glosa", 16, "PREVPAGTOGLOSA");
    dado(112, 83, 30, "CODCRED");
    par(146, 83, 10, "ANS", 34, "ANS");
    u::rotulo(*d, 0, 89, 80, "Campos Obrigatórios no atendimento");
    qrmObrigatorio = d->add<report::Memo>(QRectF(0, 94, u::kLargura, 20));
    // Runs when the detail band is about to print, with Convenio open and on the plan's row.
    d->beforePrint = [this](report::Band&, bool&) {
        db::DataSet& cv = *Convenio;
        // A nonzero TABCBHPM takes precedence over the fee table: with 3 the label shows
        // DESCTABCBHPM alone, with 0 it shows DESCTABHON, a comma and NOMEMOETABHON.
        const int cbhpm = cv.field(QStringLiteral("TABCBHPM")).asInteger();
        w_Honorarios->caption = cbhpm != 0 ? CampoFichaMarcacao(&cv, "DESCTABCBHPM")
                                           : CampoFichaMarcacao(&cv, "DESCTABHON") + QStringLiteral(", ") +
                                                 CampoFichaMarcacao(&cv, "NOMEMOETABHON");
        w_TabelaTaxa->caption = CampoFichaMarcacao(&cv, "DESCTABTAXA") + QStringLiteral(", ") +
                                CampoFichaMarcacao(&cv, "NOMEMOETABTAXA");
        w_NotaFiscal->caption = u::simNao(cv, "NOTAFISCAL");
        w_IRRF->caption = u::simNao(cv, "IRRF");
    };

    report::Band* resumo = addBand(report::BandType::Summary, 40);
    u::rotulo(*resumo, 0, 0, 100, "Especialidades Autorizadas");
    u::rotulo(*resumo, 100, 0, 60, "Serviços");
    u::rotulo(*resumo, 175, 0, 10, "Aut.");
    w_EspServ = resumo->add<report::Memo>(QRectF(0, 5, u::kLargura, 34));
    // The columns are aligned with blanks alone, so the memo needs a fixed-pitch font; a
    // proportional one would scatter the services and authorizations.
    w_EspServ->font = report::font(QStringLiteral("Courier New"), 8);
    // A wrapped line would push its authorization onto a new row under the specialty column.
    w_EspServ->wordWrap = false;
    w_EspServ->autoStretch = true;
    // Both datasets are read from first() each time, so printing again after a preview rebuilds
    // the same text rather than continuing from the end of the data.
    resumo->beforePrint = [this](report::Band&, bool&) {
        QStringList especialidades;
        for (Especialidade->first(); !Especialidade->eof(); Especialidade->next())
            especialidades << Especialidade->field(QStringLiteral("NOME")).asString();
        QList<QPair<QString, QString>> servicos;
        for (Servicos->first(); !Servicos->eof(); Servicos->next())
            servicos.append({Servicos->field(QStringLiteral("SERVICO")).asString(),
                             Servicos->field(QStringLiteral("AUTORIZA")).asString()});
        w_EspServ->lines = ColunasEspecialidadesServicos(especialidades, servicos);
    };
    // The observations get a band of their own, so their position does not depend on a fixed
    // offset below a memo that can stretch.
    report::Band* obs = resumo->addChild(30);
    obs->add<report::DataRichText>(QRectF(0, 0, u::kLargura, 28), c, QStringLiteral("OBSERVACAO"));

    RodapePagina = addBand(report::BandType::PageFooter, 10);
    RodapePagina->add<report::Shape>(QRectF(0, 0, u::kLargura, 1), report::ShapeType::HorizontalLine);
    w_Rodape1 = RodapePagina->addLabel(QRectF(0, 2, 90, 4), QString());
    w_Rodape2 = RodapePagina->addLabel(QRectF(92, 2, 70, 4), QString());
    RodapePagina->add<report::SystemData>(QRectF(164, 2, 26, 4), report::SystemKind::PageNumber, QStringLiteral("Página:"));

    // Closing before opening makes a newly set W_CONVENIO take effect and rereads the data on each
    // run. The footer colour is also read here, so a changed setting shows without rebuilding the
    // report.
    beforePrint = [this](report::Report&, bool&) {
        for (db::DataSet* ds : {Convenio.get(), Servicos.get(), Especialidade.get()}) {
            ds->close();
            ds->open();
        }
        RodapePagina->color = LeCorDaEmpresa("CORRELATORIO").ou();
    };
    afterPrint = [this](report::Report&) {
        for (db::DataSet* ds : {Convenio.get(), Servicos.get(), Especialidade.get()})
            ds->close();
    };
}

// Defined here because the header only forward-declares db::DataSet, and the unique_ptr members
// need the complete type to delete it.
TListaConvenio3::~TListaConvenio3() = default;

// Only stores the parameter; the datasets are not reopened until the next print. All three must
// receive the same plan, or the sheet would mix one plan's data with another's specialties or
// rules.
void TListaConvenio3::DefineConvenio(int convenio)
{
    for (db::DataSet* ds : {Convenio.get(), Servicos.get(), Especialidade.get()})
        ds->param(QStringLiteral("W_CONVENIO")).setValue(convenio);
}
