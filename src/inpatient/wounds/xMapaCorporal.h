// The body map of a lesion screen: the header strip with the current row's region name, the
// "Frente" and "Costas" tabs with their pictures and region buttons, and the five painting
// operations bound to the screen's lesion rows. The colours live only in the pictures in
// memory; each map starts from the unpainted pictures.
#pragma once

#include <QMap>
#include <QWidget>
#include <functional>

#include "inpatient/wounds/xPinturaMapaCorporal.h"

class QLabel;
class QTabWidget;
class QToolButton;

namespace db {
class DataSet;
}

namespace wounds {

enum class DisposicaoMapa {
    Curativo,    // the wound-dressing screen and the nursing chart
    Prevencao,   // the prevention screen, whose front buttons lie slightly differently
};

struct OpcoesMapa {
    DisposicaoMapa disposicao = DisposicaoMapa::Curativo;
    QString nomeAbas = QStringLiteral("PageControl3");
    QString nomeBotaoExtra = QStringLiteral("SpeedButton10");   // region 6 on the back
    bool clicavel = true;                                       // the chart's map takes no clicks
    int alturaCabecalho = 21;
    QColor fundoCabecalho = QColor(0, 0, 128);
};

class TMapaCorporal : public QWidget {
    Q_OBJECT
public:
    explicit TMapaCorporal(const OpcoesMapa& opcoes = {}, QWidget* parent = nullptr);

    // The lesion rows painted: their PARTEDOCORPO and calculated NomeParteCorpo.
    void setLesoes(db::DataSet* lesoes) { lesoes_ = lesoes; }
    db::DataSet* lesoes() const { return lesoes_; }
    // A screen's own first step of every repaint (the wound-dressing screen enables its summary).
    std::function<void()> antesDePintar;

    void LimpaMapa();
    void PintaLesoes();
    void PintaMapaLesoes();
    void ApagaDestaque();
    void PintaDestaque();

    // The regions follow the patient's sex (PACIENTE.SEXO): a region that is not one of
    // that sex's is neither shown nor picked.
    void setSexo(const QString& sexo);

    // The picture of the active tab: the first tab is the front.
    Figura figuraAtiva() const;
    FigurasMapa& figuras() { return figuras_; }
    void atualizaFiguras();   // shows the pictures after a change made through figuras()

    QLabel* Cabecalho = nullptr;
    QTabWidget* PageControl = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QMap<QString, QToolButton*> Botoes;   // the region buttons by name; Tag property holds the region

signals:
    // A region button was clicked: its region, the picture and the seed to toggle.
    void regiaoClicada(int numero, wounds::Figura figura, QPoint semente);

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    QToolButton* criaBotao(QWidget* aba, const PontoQuente& ponto, int numero, Figura figura, QPoint semente);
    QString textoRegiaoAtual() const;
    bool nomeAtualVazio() const;

    OpcoesMapa opcoes_;
    FigurasMapa figuras_;
    db::DataSet* lesoes_ = nullptr;
    QString sexo_;
};

}  // namespace wounds
