#include "reception/xFicha_ECG.h"

#include "core/globalpac.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "reception/xFichasMarcacaoBlocos.h"

namespace {

constexpr qreal kLargura = kLarguraFichaMarcacao;

// A framed section with its caption bar and the captions to mark, in rows of three.
void secao(report::Band& b, qreal y, const QString& titulo, const QStringList& itens, qreal altura)
{
    b.add<report::Shape>(QRectF(0, y, kLargura, altura));
    auto* t = b.addLabel(QRectF(1, y + 0.5, kLargura - 2, 4), titulo);
    t->font = report::font(QStringLiteral("Arial"), 9, report::Bold);
    for (int i = 0; i < itens.size(); ++i) {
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
    pac->add<report::Shape>(QRectF(0, 0, kLargura, 29));
    pac->addLabel(QRectF(1, 0.5, 40, 4), QStringLiteral(" Paciente "))->font =
        report::font(QStringLiteral("Arial"), 9, report::Bold);
    const auto rotulo = [&](qreal x, qreal y, qreal w, const char* texto) {
        pac->addLabel(QRectF(x, y, w, 4), QString::fromUtf8(texto))->font =
            report::font(QStringLiteral("Arial"), 8, report::Bold);
    };
    const auto dado = [&](qreal x, qreal y, qreal w, const char* nome, const QString& mascara = {}) {
        pac->add<report::DataText>(QRectF(x, y, w, 4), Dados->Paciente, QString::fromLatin1(nome), mascara);
    };
    rotulo(2, 5, 12, "Nome:");
    dado(14, 5, 110, "A_NOME");
    rotulo(126, 5, 18, "Registro:");
    dado(144, 5, 46, "CODIGOPAC");
    rotulo(2, 10, 22, "Responsável:");
    dado(24, 10, 100, "SEGURADO");
    rotulo(126, 10, 18, "Telefone:");
    dado(144, 10, 46, "TELEFONE");
    rotulo(2, 15, 10, "CNS:");
    dado(12, 15, 50, "MATRICULA");
    rotulo(64, 15, 28, "Doc. Identidade:");
    dado(92, 15, 32, "IDENTIDADE");
    rotulo(126, 15, 18, "Convênio:");
    w_Convenio = pac->addLabel(QRectF(144, 15, 46, 4), QString());
    rotulo(2, 20, 10, "Nasc:");
    dado(12, 20, 22, "NASC", QStringLiteral("dd/mm/yyyy"));
    rotulo(36, 20, 12, "Idade:");
    w_Idade = pac->addLabel(QRectF(48, 20, 20, 4), QString());
    rotulo(70, 20, 22, "Profissional:");
    w_Medico1 = pac->addLabel(QRectF(92, 20, 98, 4), QString());
    pac->beforePrint = [this](report::Band&, bool&) {
        const QVariant medico = Dados->Marcacao->active() && !Dados->Marcacao->isEmpty()
                                    ? Dados->Marcacao->field(QStringLiteral("A_MEDICOS")).value()
                                    : QVariant();
        w_Medico1->caption = medico.isNull() ? QString()
                                             : agenda::Valor(*Dados, QStringLiteral("SELECT A_NOME FROM MEDICOS WHERE A_MEDICOS = :M"),
                                                             {{QStringLiteral("M"), medico}})
                                                   .toString();
        const QVariant convenio = Dados->Marcacao->active() && !Dados->Marcacao->isEmpty()
                                      ? Dados->Marcacao->field(QStringLiteral("CONVENIO")).value()
                                      : QVariant();
        w_Convenio->caption = convenio.isNull() ? QString()
                                                : agenda::Valor(*Dados, QStringLiteral("SELECT A_NOME FROM CONVENIO WHERE CONVENIO = :C"),
                                                                {{QStringLiteral("C"), convenio}})
                                                      .toString();
    };

    report::Band* d = addBand(report::BandType::Detail, 200);
    secao(*d, 0, QStringLiteral(" Entrega"), {"ENTREGA TERÇA", "QUINTA", "ENTREGA SEXTA"}, 13);
    secao(*d, 15, QStringLiteral(" LAUDO "), {"NORMAL", "NORMAL C/ RITMO RÁPIDO", "ANORMAL"}, 13);
    secao(*d, 30, QStringLiteral(" Frequências"), {"08-12", "10-12", "12-16", "14-16", "10-12-14-16", "ALFA"}, 19);
    secao(*d, 51, QStringLiteral(" Estado"), {"SONO ESPONTÂNEO", "SONO INDUZIDO", "EM VIGÍLIA"}, 13);
    qreal y = 67;
    for (const char* texto : {"CONDIÇÕES DO PACIENTE", "CONDIÇÕES DO EXAME", "RESULTADOS", "RITMO DOMINANTE",
                              "REAÇÃO DE ATENUAÇÃO", "GRAFO ELEM. ANORMAIS", "LOCALIZAÇÃO", "IRRADIAÇÃO",
                              "HIPERPNEIA VOLUNTÁRIO", "OUTRAS ATIVAÇÕES", "CONCLUSÃO:"}) {
        d->addLabel(QRectF(0, y, 50, 4), QString::fromUtf8(texto))->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
        d->add<report::Shape>(QRectF(52, y + 4, kLargura - 52, 1), report::ShapeType::HorizontalLine);
        y += 9;
    }
    d->beforePrint = [this](report::Band&, bool&) {
        const QDate nasc = Dados->Paciente->field(QStringLiteral("NASC")).asDate();
        const QDate dia = Dados->Marcacao->active() && !Dados->Marcacao->isEmpty()
                              ? Dados->Marcacao->field(QStringLiteral("DATA")).asDate()
                              : QDate::currentDate();
        w_Idade->caption = nasc.isValid() ? QString::number(globalpac::IdadeAnos(dia, nasc)) : QString();
    };

    const RodapeFichaMarcacao rodape = CriaRodapeFichaMarcacao(*this, QStringLiteral("Ficha_ECG"), true);
    w_Rodape1 = rodape.w_Rodape1;
    w_Rodape6 = rodape.Usuario;
}
