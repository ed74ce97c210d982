/*
 * Draws an A4 exam sheet that is mostly fixed boxes and ruled lines to be completed by hand. The
 * constructor lays everything out once, using the shared heading, patient panel and footer, with
 * secao drawing the groups of boxes to mark. The few variable texts are set in the bands'
 * beforePrint handlers from the shared patient and appointment datasets. The sheet therefore
 * follows the rows those datasets stand on when it prints, and the caller has to position them
 * first.
 */
#include "reception/xFicha_ECG.h"

#include "core/globalpac.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "reception/xFichasMarcacaoBlocos.h"

namespace {

constexpr qreal kLargura = kLarguraFichaMarcacao;

// A framed section with its caption bar and the captions to mark, in rows of three.
void secao(report::Band& b, qreal y, const QString& titulo, const QStringList& itens, qreal altura)
{
    // The height comes from the caller and is not worked out from the items. One row of boxes ends
    // at y + 10 and fits a height of 13; two rows end at y + 16 and need 19, as a fourth item
    // already starts a second row.
    b.add<report::Shape>(QRectF(0, y, kLargura, altura));
    auto* t = b.addLabel(QRectF(1, y + 0.5, kLargura - 2, 4), titulo);
    t->font = report::font(QStringLiteral("Arial"), 9, report::Bold);
    for (int i = 0; i < itens.size(); ++i) {
        // The remainder picks the column and the integer division the row. In a section at y 30,
        // item 4 gets x = 2 + 1 * 64 = 66 and linha = 30 + 6 + 1 * 6 = 42. Its caption ends at
        // 128, just short of the next column at 130.
        const qreal x = 2 + (i % 3) * 64, linha = y + 6 + (i / 3) * 6;
        b.add<report::Shape>(QRectF(x, linha, 4, 4));
        b.addLabel(QRectF(x + 6, linha, 56, 4), itens[i]);
    }
}

}  // namespace

TFicha_ECG::TFicha_ECG()
{
    title = QStringLiteral("FICHA DE ELETROENCEFALOGRAMA");
    page.setPaper(report::Paper::A4);
    page.margins = {10, 8, 8, 12};   // left, top, right, bottom
    setDataSet(Dados->Paciente);

    const CabecalhoFichaMarcacao cab = CriaCabecalhoFichaMarcacao(*this, QStringLiteral("FICHA DE ELETROENCEFALOGRAMA"));
    w_Cidade = cab.w_Cidade;

    report::Band* pac = addBand(report::BandType::Title, 30);
    const PainelPacienteFicha painel(*pac, 29);
    painel.rotulo(2, 15, 10, "CNS:");
    painel.dado(12, 15, 50, "MATRICULA");
    painel.rotulo(64, 15, 28, "Doc. Identidade:");
    painel.dado(92, 15, 32, "IDENTIDADE");
    painel.rotulo(126, 15, 18, "Convênio:");
    w_Convenio = painel.valor(144, 15, 46);
    painel.rotulo(2, 20, 10, "Nasc:");
    painel.dado(12, 20, 22, "NASC", QStringLiteral("dd/mm/yyyy"));
    painel.rotulo(36, 20, 12, "Idade:");
    w_Idade = painel.valor(48, 20, 20);
    painel.rotulo(70, 20, 22, "Profissional:");
    w_Medico1 = painel.valor(92, 20, 98);
    pac->beforePrint = [this](report::Band&, bool&) {
        // A name of the appointment's professional or plan; empty without one.
        const auto nome = [](const char* coluna, const char* sql) {
            // The field is read only when the dataset is open and has a row; otherwise the code
            // stays null and no query is run.
            const QVariant codigo = Dados->Marcacao->active() && !Dados->Marcacao->isEmpty()
                                        ? Dados->Marcacao->field(QString::fromLatin1(coluna)).value()
                                        : QVariant();
            return codigo.isNull() ? QString()
                                   : agenda::Valor(*Dados, QString::fromLatin1(sql), {{QStringLiteral("C"), codigo}}).toString();
        };
        // Both queries must call their parameter C, the one name the lambda binds.
        w_Medico1->caption = nome("A_MEDICOS", "SELECT A_NOME FROM MEDICOS WHERE A_MEDICOS = :C");
        w_Convenio->caption = nome("CONVENIO", "SELECT A_NOME FROM CONVENIO WHERE CONVENIO = :C");
    };

    report::Band* d = addBand(report::BandType::Detail, 200);
    // The positions are fixed by hand: each section starts 2 below the end of the one before, such
    // as 15 after 0 + 13. Making one taller means moving all that follows, including the starting
    // y of the ruled lines.
    secao(*d, 0, QStringLiteral(" Entrega"), {"ENTREGA TERÇA", "QUINTA", "ENTREGA SEXTA"}, 13);
    secao(*d, 15, QStringLiteral(" LAUDO "), {"NORMAL", "NORMAL C/ RITMO RÁPIDO", "ANORMAL"}, 13);
    secao(*d, 30, QStringLiteral(" Frequências"), {"08-12", "10-12", "12-16", "14-16", "10-12-14-16", "ALFA"}, 19);
    secao(*d, 51, QStringLiteral(" Estado"), {"SONO ESPONTÂNEO", "SONO INDUZIDO", "EM VIGÍLIA"}, 13);
    qreal y = 67;
    // Eleven captions, 9 apart from 67, put the last at 157 and its rule at 161, within the band's
    // 200. The texts hold accents, so they are decoded as UTF-8.
    for (const char* texto : {"CONDIÇÕES DO PACIENTE", "CONDIÇÕES DO EXAME", "RESULTADOS", "RITMO DOMINANTE",
                              "REAÇÃO DE ATENUAÇÃO", "GRAFO ELEM. ANORMAIS", "LOCALIZAÇÃO", "IRRADIAÇÃO",
                              "HIPERPNEIA VOLUNTÁRIO", "OUTRAS ATIVAÇÕES", "CONCLUSÃO:"}) {
        d->addLabel(QRectF(0, y, 50, 4), QString::fromUtf8(texto))->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
        d->add<report::Shape>(QRectF(52, y + 4, kLargura - 52, 1), report::ShapeType::HorizontalLine);
        y += 9;
    }
    d->beforePrint = [this](report::Band&, bool&) {
        const QDate nasc = Dados->Paciente->field(QStringLiteral("NASC")).asDate();
        // The age is counted to the appointment's date, or to today when no appointment is loaded.
        const QDate dia = Dados->Marcacao->active() && !Dados->Marcacao->isEmpty()
                              ? Dados->Marcacao->field(QStringLiteral("DATA")).asDate()
                              : QDate::currentDate();
        w_Idade->caption = nasc.isValid() ? QString::number(globalpac::IdadeAnos(dia, nasc)) : QString();
    };

    const RodapeFichaMarcacao rodape = CriaRodapeFichaMarcacao(*this, QStringLiteral("Ficha_ECG"), true);
    w_Rodape1 = rodape.w_Rodape1;
    // The footer's handler writes this label at each print, so a caption set by the caller would
    // be replaced.
    w_Rodape6 = rodape.Usuario;
}
