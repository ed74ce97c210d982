/*
 * Prints the four Planserv programme reports, endocrine and nutrition, first and follow-up, from
 * one class driven by a Variante. The constructor lays out the bands from the Variante and keeps
 * pointers to the labels whose text changes. On each print beforePrint calls preenche, which
 * clears those labels and fills them from Registro, the open attendance, patient and company
 * datasets, and a query for the professional. AbreRegistro and DefineAssinatura are called before
 * printing to choose the record and the signature. Several lists are matched by position only,
 * above all v_.secoes with memos.
 */
#include "consultation/fichas/xRelProgramaPlanserv.h"

#include <QDir>

#include "core/xRotinasDatas.h"
#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "data/xDataSetFatura.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Picture.h"
#include "platform/report/Shape.h"
#include "platform/util/BrFormat.h"

namespace {
namespace WS_UNIDADE {

// Reads a column as text and gives an empty string when the dataset is null, closed or empty, or
// has no such column, so the callers need no checks. A misspelt column name therefore prints blank
// and raises no error.
QString campoDe(db::DataSet* ds, const char* coluna)
{
    db::Field* f = ds && ds->active() && !ds->isEmpty() ? ds->findField(QLatin1String(coluna)) : nullptr;
    return f ? f->asString() : QString();
}

// Same conditions as campoDe, but hands back the field itself for callers that need a date, a
// number or the null state; they must test for a null pointer.
db::Field* campoAtivo(db::DataSet* ds, const char* coluna)
{
    return ds && ds->active() && !ds->isEmpty() ? ds->findField(QLatin1String(coluna)) : nullptr;
}

// Two decimals for a stored number; a null one prints blank and not as zero, so a measure not
// taken is not shown as 0.
QString numeroPrograma(db::DataSet* ds, const char* coluna)
{
    db::Field* f = campoAtivo(ds, coluna);
    return f && !f->isNull() ? util::formatFloat(QStringLiteral("0.00"), f->asFloat()) : QString();
}

// Only "S" counts as yes. An empty value, as campoDe gives when there is no record, prints "Não".
QString simNao(const QString& v)
{
    return v == QLatin1String("S") ? QStringLiteral("Sim") : QStringLiteral("Não");
}

}  // namespace WS_UNIDADE
}  // namespace

// Builds the closing line with the day unpadded and the month's name capitalised, as in "Salvador,
// 5 de Março de 2024". Without a valid date the result stops after the comma: "Salvador, ".
QString LinhaDataPrograma(const QString& cidade, const QDate& data)
{
    if (!data.isValid())
        return cidade + QStringLiteral(", ");
    QString mes = util::monthName(data.month());
    // The name may be empty, and indexing its first letter would then go out of range.
    if (!mes.isEmpty())
        mes[0] = mes[0].toUpper();
    return cidade + QStringLiteral(", ") + QString::number(data.day()) + QStringLiteral(" de ") + mes +
           QStringLiteral(" de ") + QString::number(data.year());
}

// variante is moved into v_, so the body must read v_ and not the emptied parameter.
TRelProgramaPlanserv::TRelProgramaPlanserv(TDados& dados, Variante variante) : dados_(dados), v_(std::move(variante))
{
    using report::px;
    title = v_.titulo;
    if (v_.a4)
        page.setPaper(report::Paper::A4);
    const char* tabela = v_.nutricao ? "rel_med_nutri" : "rel_med_endo";
    // The table's name is one of two literals chosen above and can be joined into the text; the
    // attendance code stays a parameter, set by AbreRegistro.
    Registro = DataSetFatura(dados, nullptr, v_.nutricao ? "ConsRel_Med_Nutri" : "ConsRel_Med_Endo",
                             {QStringLiteral("select * from ") + QLatin1String(tabela), "", "where codigocps = :CODIGOCPS"});
    // Only the nutrition models look up the diagnosis by code, so only they create this query;
    // upper() on both sides makes the match ignore case.
    if (v_.nutricao)
        ConsCid = DataSetFatura(dados, nullptr, "ConsCid",
                                {"select cid10, descr from cid", "", "where upper( cid10 ) =  upper(:cid)"});
    const qreal largura = page.contentWidth();

    auto* t = addBand(report::BandType::Title, px(90));
    t->name = QStringLiteral("TitleBand1");
    auto* cabecalho = t->add<report::Picture>(QRectF(0, 0, px(80), px(50)));
    cabecalho->load(QDir(PastaFiguras()).filePath(QStringLiteral("planserv.bmp")));
    t->addLabel(QRectF(px(90), px(8), px(400), px(16)), QStringLiteral("Secretaria da Administração do Estado da Bahia"))
        ->font = report::font(QStringLiteral("Arial"), 10, report::Bold);
    auto* anexo = t->addLabel(QRectF(largura - px(100), px(8), px(100), px(16)), v_.anexo);
    anexo->font = report::font(QStringLiteral("Arial"), 10, report::Bold);
    auto* titulo = t->addLabel(QRectF(0, px(60), largura, px(18)), v_.titulo);
    titulo->font = report::font(QStringLiteral("Arial"), 10, report::Bold);
    titulo->alignment = Qt::AlignHCenter;

    auto* detalhe = addBand(report::BandType::Detail, px(300));
    detalhe->name = QStringLiteral("DetailBand1");
    // Each free-text section and the closing block are child bands of their own, so a
    // long text pushes what follows down instead of printing over it.
    report::Band* d = detalhe;
    // Top of the next row inside the current band d, already scaled. The helpers below capture d
    // and y by reference, so after novaFaixa they draw in the new band with no further change.
    qreal y = 0;
    // x and the width are unscaled while yy is already scaled, because it comes from y; passing a
    // plain number as yy would misplace the label. The same holds for valor.
    const auto rotulo = [&](qreal x, qreal yy, const QString& texto, qreal w = 150) {
        return d->addLabel(QRectF(px(x), yy, px(w), px(14)), texto);
    };
    const auto valor = [&](qreal x, qreal yy, qreal w = 200) { return d->addLabel(QRectF(px(x), yy, px(w), px(14)), {}); };
    // Closes the current band at the height reached, then opens the next child of the detail band
    // and starts y again at 0. Anything meant for the old band must be drawn before this call.
    const auto novaFaixa = [&](const QString& nome) {
        d->height = y;
        d = detalhe->addChild(px(20));
        d->name = nome;
        y = 0;
    };
    rotulo(0, y, QStringLiteral("Prestador:"), 70);
    auto* prestador = valor(72, y, 500);
    // The provider's name is read while the label prints, so it follows the company dataset at
    // that moment and preenche does not have to handle it.
    prestador->onPrint = [this](report::TextControl&, QString& s) {
        s = WS_UNIDADE::campoDe(dados_.Empresas, "RAZAOSOCIAL");
    };
    y += px(20);
    rotulo(0, y, QStringLiteral("Nome:"), 40);
    w_Nome = valor(42, y, 400);
    y += px(16);
    rotulo(0, y, QStringLiteral("Código de Identificação:"), 130);
    w_Matricula = valor(132, y, 150);
    y += px(16);
    rotulo(0, y, QStringLiteral("Sexo:"), 30);
    // Both boxes are drawn empty, and a single X label is shared between them; preenche moves it
    // to the right box. The + 2 insets the letter from the box's left edge.
    d->add<report::Shape>(QRectF(px(v_.xMasculino), y, px(12), px(12)), report::ShapeType::Rectangle);
    rotulo(v_.xMasculino + 16, y, QStringLiteral("Masculino"), 70);
    d->add<report::Shape>(QRectF(px(v_.xFeminino), y, px(12), px(12)), report::ShapeType::Rectangle);
    rotulo(v_.xFeminino + 16, y, QStringLiteral("Feminino"), 70);
    XSexo = d->addLabel(QRectF(px(v_.xFeminino + 2), y, px(10), px(12)), QStringLiteral("X"));
    XSexo->name = QStringLiteral("XSexo");
    rotulo(260, y, QStringLiteral("Data Nascimento:"), 90);
    w_Nascimento = valor(352, y, 80);
    rotulo(440, y, QStringLiteral("Idade:"), 40);
    w_Idade = valor(482, y, 40);
    y += px(22);

    // Family history appears only in the first endocrine report. In the other models antecedentes
    // stays empty and the loops over it do nothing.
    if (v_.nutricao == false && v_.inicial) {
        rotulo(0, y, QStringLiteral("ANTECEDENTES FAMILIARES"), 200)->font =
            report::font(QStringLiteral("Arial"), 8, report::Bold);
        y += px(16);
        // The order must match flags in preenche, since box and column are paired only by their
        // index.
        const char* const nomes[] = {"Obesidade", "Infarto do Miocárdio", "Diabetes Mellitus",
                                     " Acidente Vascular Cerebral", "Hipertensão Arterial", "Doenças Psiquiátricas"};
        for (int i = 0; i < 6; ++i) {
            // Two columns of three rows: index 3 gives x = 1 * 260 and row 3 / 2 = 1, so it lands
            // in the right column of the second row. The step of 52 after the loop is three rows
            // of 16 plus 4 of space.
            const qreal x = (i % 2) * 260.0, yy = y + px(16) * (i / 2);
            d->add<report::Shape>(QRectF(px(x), yy, px(12), px(12)), report::ShapeType::Rectangle);
            auto* caixa = d->addLabel(QRectF(px(x + 2), yy, px(10), px(12)), {});
            caixa->name = QStringLiteral("Antecedente%1").arg(i + 1);
            antecedentes.push_back(caixa);
            rotulo(x + 16, yy, QString::fromUtf8(nomes[i]), 200);
        }
        y += px(52);
    }

    rotulo(0, y, QStringLiteral("EXAME FÍSICO"), 200)->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
    y += px(16);
    // preenche fills valores by position: 0 to 3 are the measures, 4 is PA in the endocrine models
    // and 5 is the CID. A caption inserted in the middle would shift the values under the wrong
    // names.
    QStringList rotulos{QStringLiteral("Peso (Kg):"), QStringLiteral("Altura (m):"), QStringLiteral("IMC (kg/m2):"),
                        QStringLiteral("Circunf. Abdominal (Cm):"),
                        v_.nutricao ? QStringLiteral("PCT:") : QStringLiteral("PA:"),
                        v_.nutricao ? QStringLiteral("CID:") : QStringLiteral("CID (Patologia de base):")};
    for (int i = 0; i < rotulos.size(); ++i) {
        // Three columns of 190: index 4 goes to x = 190 on the second row. The caption takes 120
        // and the value starts at 122 with 66, ending at 188, just short of the next column.
        const qreal x = (i % 3) * 190.0, yy = y + px(16) * (i / 3);
        rotulo(x, yy, rotulos.at(i), 120);
        valores.push_back(valor(x + 122, yy, 66));
    }
    y += px(36);
    if (v_.nutricao) {
        rotulo(0, y, QStringLiteral("Diagnóstico nutricional:"), 130);
        w_Diagnostico = valor(132, y, 400);
        y += px(18);
    }

    // Each section gets its own band. Memos are stored in the order of v_.secoes, which is how
    // preenche later finds the column of each one.
    for (const auto& [legenda, coluna] : v_.secoes) {
        novaFaixa(QStringLiteral("ChildBand") + coluna);
        rotulo(0, y, legenda, 560)->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
        y += px(14);
        auto* m = d->add<report::Memo>(QRectF(0, y, largura, px(14)));
        m->name = QStringLiteral("Memo") + coluna;
        // The memo starts one line high and grows with its text; with the section in a separate
        // band, the growth moves the following sections down.
        m->autoStretch = true;
        memos.push_back(m);
        y += px(18);
    }

    novaFaixa(QStringLiteral("ChildBandFechamento"));
    // Nutrition prints the question with two boxes and a movable X, while the endocrine models
    // print two full sentences with the answer written in. Labels of the branch not taken are not
    // created, so preenche has to respect the same split.
    if (v_.nutricao) {
        rotulo(0, y, QStringLiteral("O Paciente deve continuar no Programa?"), 220);
        d->add<report::Shape>(QRectF(px(v_.xSim), y, px(12), px(12)), report::ShapeType::Rectangle);
        rotulo(v_.xSim + 16, y, QStringLiteral("Sim"), 30);
        d->add<report::Shape>(QRectF(px(v_.xNao), y, px(12), px(12)), report::ShapeType::Rectangle);
        rotulo(v_.xNao + 16, y, QStringLiteral("Não"), 30);
        XContinua = d->addLabel(QRectF(px(v_.xNao + 2), y, px(10), px(12)), QStringLiteral("X"));
        XContinua->name = QStringLiteral("XContinua");
    } else {
        w_Continua = valor(0, y, 300);
        w_Nutricao = valor(300, y, 260);
    }
    y += px(24);

    rotulo(0, y, v_.nutricao ? QStringLiteral("NUTRICIONISTA:") : QStringLiteral("MÉDICO ASSISTENTE:"), 110);
    w_Medico = valor(112, y, 300);
    // Text for the layout only: preenche clears it at the start of each print and writes the name
    // if one is found.
    w_Medico->caption = QStringLiteral("Profissional");
    rotulo(420, y, v_.nutricao ? QStringLiteral("CRN:") : QStringLiteral("CREMEB:"), 50);
    w_Conselho = valor(472, y, 120);
    y += px(18);
    rotulo(0, y, QStringLiteral("LOCAL E DATA:"), 80);
    w_LocalData = valor(82, y, 330);
    // The picture starts 4 units above the row and is 40 high, which puts it over the "Assinatura
    // e carimbo" caption; keepRatio prevents distortion when the image is scaled.
    Assinatura = d->add<report::Picture>(QRectF(px(420), y - px(4), px(140), px(40)));
    Assinatura->name = QStringLiteral("Assinatura");
    Assinatura->keepRatio = true;
    y += px(40);
    rotulo(420, y, QStringLiteral("Assinatura e carimbo"), 140);
    // novaFaixa sets a band's height only when another one follows, so the last band has to set
    // its own.
    d->height = y + px(20);

    auto* r = addBand(report::BandType::PageFooter, px(40));
    r->name = QStringLiteral("PageFooterBand1");
    auto* rodape = r->add<report::Picture>(QRectF(0, 0, largura, px(36)));
    rodape->load(QDir(PastaFiguras()).filePath(QStringLiteral("planserv_rodape.bmp")));

    // Filling here and not in the constructor lets one report print several records. The callback
    // captures this, so the report must not be moved.
    beforePrint = [this](report::Report&, bool&) { preenche(); };
}

// Both queries belong to the report. In the endocrine models no ConsCid query is created.
TRelProgramaPlanserv::~TRelProgramaPlanserv()
{
    delete Registro;
    delete ConsCid;
}

// Closing before changing the parameter makes the query run again for the new attendance. An
// attendance without a record leaves the dataset empty, and the fields read through campoDe then
// print blank.
void TRelProgramaPlanserv::AbreRegistro(int codigocps)
{
    Registro->close();
    Registro->param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    Registro->open();
}

// A null image switches the picture off, so the space for a signature by hand stays empty.
// preenche does not touch the picture, so the image remains for later prints until this is called
// again.
void TRelProgramaPlanserv::DefineAssinatura(const QImage& imagem)
{
    Assinatura->clear();
    Assinatura->enabled = !imagem.isNull();
    Assinatura->image = imagem;
    Assinatura->stretch = false;
}

// Runs at the start of each print and expects Registro to be open already. Data comes from the
// datasets shared through dados_, so these must be on the same attendance and patient as the
// record.
void TRelProgramaPlanserv::preenche()
{
    using namespace WS_UNIDADE;
    db::DataSet* cps1 = dados_.CPS1;
    db::DataSet* pac = dados_.Paciente;
    // Everything the print computes starts empty: nothing of the previous print stays.
    for (report::Label* l : {w_Nome, w_Matricula, w_Nascimento, w_Idade, w_Medico, w_Conselho, w_LocalData})
        l->caption.clear();
    for (report::Label* l : valores)
        l->caption.clear();
    for (report::Label* l : antecedentes)
        l->caption.clear();
    // These three exist only in some models, hence the test for null that the loops above do not
    // need.
    for (report::Label* l : {w_Diagnostico, w_Continua, w_Nutricao})
        if (l)
            l->caption.clear();

    w_Nome->caption = campoDe(pac, "A_NOME");
    w_Matricula->caption = campoDe(cps1, "MATRICULA");
    db::Field* nasc = campoAtivo(pac, "NASC");
    db::Field* fat = campoAtivo(cps1, "A_DATAFAT");
    const QDate nascimento = nasc ? nasc->asDate() : QDate();
    const QDate atendimento = fat ? fat->asDate() : QDate();
    w_Nascimento->caption = util::formatDate(nascimento);
    // The age is the one on the attendance date and not today's, so a later reprint shows the same
    // number.
    w_Idade->caption = QString::number(IdadeAnos(atendimento, nascimento));
    const bool masculino = campoDe(pac, "SEXO") == QLatin1String("M");
    // Only the left edge moves; row and size stay. In the first endocrine model a man's X goes to
    // 60 + 2 = 62, inside the box drawn at 60.
    XSexo->geometry.moveLeft(report::px((masculino ? v_.xMasculino : v_.xFeminino) + 2));

    // The professional prints only on outpatient attendances.
    const int medico = campoDe(cps1, "MEDRESP").toInt();
    // The professional is read on the billing connection and its transaction, with the code taken
    // from the attendance; a blank code becomes 0 in the conversion.
    db::Statement s(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
    s.setSql(QStringLiteral("SELECT A_NOME, A_CREMEB, UFCREMEB FROM MEDICOS WHERE A_MEDICOS = :A_MEDICOS"));
    s.param(QStringLiteral("A_MEDICOS")).setValue(medico);
    s.execute();
    // Without a matching professional both captions keep the blank set above.
    if (s.next()) {
        w_Medico->caption = s.value(0).toString();
        // The endocrine models give "CRM: 1234 / BA". The nutrition models leave out the prefix,
        // because the caption beside it already names the council, and give "1234 / BA".
        w_Conselho->caption = (v_.nutricao ? QString() : QStringLiteral("CRM: ")) + s.value(1).toString() +
                              QStringLiteral(" / ") + s.value(2).toString();
    }
    s.close();
    const bool ambulatorial = campoDe(cps1, "CODIGOPLA") == QLatin1String("1");
    // Set on both outcomes, because a report used again would otherwise keep the state left by the
    // previous attendance.
    w_Medico->enabled = ambulatorial;
    w_Conselho->enabled = ambulatorial;
    w_LocalData->caption = LinhaDataPrograma(campoDe(dados_.Empresas, "CIDADE"), atendimento);

    const char* const colunasValores[] = {"PESO", "ALTURA", "IMC", "CIRC_ABDOM"};
    for (int i = 0; i < 4; ++i)
        valores[size_t(i)]->caption = numeroPrograma(Registro, colunasValores[i]);
    if (!v_.nutricao)
        valores[4]->caption = campoDe(Registro, "PA");
    // The endocrine follow-up takes the CID from the attendance, the other models from the record
    // itself. The value is kept because the nutrition models also use it for the diagnosis lookup
    // below.
    const QString cid = v_.cidDoAtendimento ? campoDe(cps1, "A_CID") : campoDe(Registro, "CID");
    valores[5]->caption = cid;

    // Pairs memo i with section i; this holds because the constructor adds one memo for each
    // section, in the same order.
    for (size_t i = 0; i < memos.size(); ++i)
        memos[i]->lines = QStringList{campoDe(Registro, v_.secoes[i].second.toLatin1().constData())};

    const QString continua = campoDe(Registro, "CONT_PROGR");
    if (v_.nutricao) {
        // Closed before the parameter changes and again once the description has been copied into
        // the label; a code that is not found leaves the diagnosis blank.
        ConsCid->close();
        ConsCid->param(QStringLiteral("cid")).setValue(cid);
        ConsCid->open();
        w_Diagnostico->caption = campoDe(ConsCid, "DESCR");
        ConsCid->close();
        // In the first nutrition model "S" puts the X at 300 + 2 = 302 and any other answer puts
        // it at 380 + 2 = 382.
        XContinua->geometry.moveLeft(report::px((continua == QLatin1String("S") ? v_.xSim : v_.xNao) + 2));
    } else {
        w_Continua->caption = QStringLiteral("O paciente deve continuar no Programa? ") + simNao(continua);
        w_Nutricao->caption = QStringLiteral("Encaminhamento para Nutrição: ") + simNao(campoDe(Registro, "ENC_NUTRI"));
        // Column names in the order of the boxes built in the constructor. They are looked up as
        // spelt here, and a name the record does not have leaves its box unmarked.
        const char* const flags[] = {"OBSIDADE", "INFARTOMIOCARDIO", "DIABETES", "ACIDENTEVASCULAR", "HIPERTENSAO",
                                     "PSIQUIATRICA"};
        for (size_t i = 0; i < antecedentes.size(); ++i)
            antecedentes[i]->caption =
                campoDe(Registro, flags[i]) == QLatin1String("S") ? QStringLiteral("X") : QString();
    }
}

// Gives the captions, box positions and sections of each model. The values are positional, so a
// member added to Variante anywhere but at the end means changing all four lists.
TRelProgramaPlanserv::Variante TRelProgramaPlanserv::VariantePrograma(int impresso)
{
    using V = TRelProgramaPlanserv::Variante;
    // Captions carry accents and are read as UTF-8; column names are plain ASCII, for which
    // Latin-1 is enough.
    const auto s = [](const char* legenda, const char* coluna) {
        return QPair<QString, QString>(QString::fromUtf8(legenda), QString::fromLatin1(coluna));
    };
    V v;
    switch (impresso) {
    case 1:
        // The two zeros stand where the nutrition models give the positions of the yes and no
        // boxes, which the endocrine models do not draw.
        v = V{QStringLiteral("ANEXO II"), QStringLiteral("RELATÓRIO MÉDICO ENDOCRINOLOGISTA – CONSULTA INICIAL"),
              false, true, false, 60, 156, 0, 0,
              {s("Exames Laboratoriais:", "EXAMES_LAB"), s("Exames Complementares:", "EXAMES_COMPL"),
               s("Achados Anormais:", "ACHA_ANORMAIL"), s("Conduta terapêutica:", "COND_TERAP"),
               s("Justificativa:", "JUSTIFICATIVA"), s("Outros encaminhamentos e observações:", "OBSERVACAO")},
              false};
        break;
    case 2:
        // The one model that selects A4 explicitly and takes its CID from the attendance. It
        // reuses the column EXAMES_COMPL for the clinical evolution, so the same column has a
        // different caption than in the first report.
        v = V{QStringLiteral("ANEXO |||"), QStringLiteral("RELATÓRIO MÉDICO ENDOCRINOLOGISTA – CONSULTAS SUBSEQUENTES"),
              false, false, true, 58, 157, 0, 0,
              {s("Resultados de Exames (laboratoriais e complementares):", "EXAMES_LAB"),
               s("Evolução Clínica (perda/ganho ponderal, evolução dos níveis pressóricos e glicêmico, resposta às "
                 "doses/tipos de medicamentos, etc.):",
                 "EXAMES_COMPL"),
               s("Conduta terapêutica:", "COND_TERAP"), s("Justificativa:", "JUSTIFICATIVA"),
               s("Outros encaminhamentos e observações: ", "OBSERVACAO")},
              true};
        break;
    case 3:
        v = V{QStringLiteral("ANEXO IV"), QStringLiteral("RELATÓRIO NUTRICIONAL – CONSULTA INICIAL"), true, true, false,
              45, 141, 300, 380,
              {s("Exames:", "EXAMES_LAB"), s("Antecedentes Nutricionais:", "ANTEC_NUTRI"),
               s("Conduta Nutricional:", "COND_NUTRI"), s("Justificativa:", "JUSTIFICATIVA"),
               s("Outros encaminhamentos e observações:", "OBSERVACAO")},
              false};
        break;
    default:
        // Any number other than 1 to 3 ends here, not only 4. ANTEC_NUTRI holds the nutritional
        // evolution here, while the first nutrition report prints it as the history.
        v = V{QStringLiteral("ANEXO IV "), QStringLiteral("RELATÓRIO NUTRICIONAL – CONSULTAS SUBSEQUENTES"), true, false,
              false, 48, 150, 290, 370,
              {s("Exames (laboratoriais e complementares):", "EXAMES_LAB"),
               s("Evolução Nutricional (perda/ganho ponderal, controle dos níveis pressóricos e glicêmico, aceitação "
                 "do plano alimentar, etc.)",
                 "ANTEC_NUTRI"),
               s("Conduta Nutricional:", "COND_NUTRI"), s("Justificativa:", "JUSTIFICATIVA"),
               s("Outros encaminhamentos e observações:", "OBSERVACAO")},
              false};
        break;
    }
    return v;
}

// The four classes differ only in the number they pass on; layout and filling stay in the base
// class.
TFicha_Endoc_Inicial::TFicha_Endoc_Inicial(TDados& dados) : TRelProgramaPlanserv(dados, VariantePrograma(1)) {}
TRelPlAnexoIII::TRelPlAnexoIII(TDados& dados) : TRelProgramaPlanserv(dados, VariantePrograma(2)) {}
TRelConsultaIniNutri::TRelConsultaIniNutri(TDados& dados) : TRelProgramaPlanserv(dados, VariantePrograma(3)) {}
TFicha_Nutri_Sub::TFicha_Nutri_Sub(TDados& dados) : TRelProgramaPlanserv(dados, VariantePrograma(4)) {}

// Returns a new report owned by the caller, with its record still to be opened through
// AbreRegistro. The numbers and the default must stay in step with VariantePrograma, so that a
// number gives the same model in both places.
std::unique_ptr<TRelProgramaPlanserv> CriaRelatorioPrograma(TDados& dados, int impresso)
{
    switch (impresso) {
    case 1:
        return std::make_unique<TFicha_Endoc_Inicial>(dados);
    case 2:
        return std::make_unique<TRelPlAnexoIII>(dados);
    case 3:
        return std::make_unique<TRelConsultaIniNutri>(dados);
    default:
        return std::make_unique<TFicha_Nutri_Sub>(dados);
    }
}
