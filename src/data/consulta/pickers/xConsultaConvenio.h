// The health-plan picker "Consulta de Convênios": each plan a card with its logo, name,
// codes and contract situation; searched by name from or containing the typed text,
// limited to the plans in force while "Só Ativo" is ticked.
//
//   ConsultaConvenio->TeclaInicial = "U";
//   if (ConsultaConvenio->Show() == 1)
//       plano = ConsultaConvenio->CodigoConv();   // closes the list: read it once
#pragma once

#include <QImage>
#include <QString>

#include "data/consulta/pickers/xConsultaEspecializada.h"
#include "data/consulta/pickers/xGradeCartoes.h"

class QCheckBox;
class QPushButton;

class TConsultaConvenio : public TConsultaEspecializada {
    Q_OBJECT
public:
    explicit TConsultaConvenio(QWidget* parent = nullptr);
    ~TConsultaConvenio() override;

    QPushButton* LimparConsulta;   // "Limpar Consulta"
    QCheckBox* w_BuscaParcial;     // "Busca Parcial"
    QCheckBox* w_Ativos;           // "Só Ativo"
    TGradeCartoes* Grade;          // DBGrid1 as a card grid
    db::DataSet* Query1;
    db::DataSet* TabQ;             // the one name before a given one

    QString TeclaInicial;

    // Reopens the list with its current filter and shows it; the modal result.
    int Show();
    // Shows the list as it stands.
    int ShowModalParts();
    // The chosen plan (0 on an empty or closed list); closes the list.
    int CodigoConv();
    void setCodigoConv(int) {}

    void Pesquisa() override;
    void LimparConsultaClick();
    void w_AtivosClick();
    // Up in the grid: the name before the search text into the search box.
    void NomeAnterior();
    // The grid moved to another row while it has the focus.
    void LinhaMudou();

    // The lines of the name cell of a row of the list.
    QList<LinhaCartao> Cartao(int linha, const QString& campo, bool atual);

protected:
    void FormActivate() override;
    void aoFechar() override;
    bool teclaGrade(QKeyEvent* event) override;

private:
    void reinicia();
    void alturas();
    QString condicaoAtivos() const;
    QImage logo(int linha, const QString& campo);

    QString filtroAtual_;
    QVariantMap parametrosAtuais_;
};

extern TConsultaConvenio* ConsultaConvenio;
TConsultaConvenio* CriaConsultaConvenio(QWidget* parent = nullptr);
void DestroiConsultaConvenio();
