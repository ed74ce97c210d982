// "Imprimir": the current picture on one page, through the one print form.
#include <QCheckBox>
#include <QPushButton>

#include "platform/db/DataSet.h"
#include "platform/report/Picture.h"
#include "support/images/xBancoImagens.h"
#include "support/images/xQRListForm1.h"

// Prints the current row by setting up the print form from the check boxes and showing its
// preview. The form gets the row's NUMERO rather than the picture, since it has its own Imag.
void TBancoImagens::ImpressoraClick()
{
    if (!Imag->active() || Imag->isEmpty())
        return;
    Impressora->setEnabled(false);
    // The destructor enables the button again on every way out, also when building the form or the
    // preview throws.
    struct Reabilita {
        QPushButton* botao;
        ~Reabilita() { botao->setEnabled(true); }
    } reabilita{Impressora};

    TQRListForm1& impressao = CriaQRListForm1(banco_, transacao_);
    impressao.AjusteImagem = Redimensionar->isChecked();
    impressao.ImprimeImagem.page.orientation =
        Paisagem->isChecked() ? report::Orientation::Landscape : report::Orientation::Portrait;
    impressao.DefineCaixa(698, 915);
    impressao.DetailBand1->height = report::px(915);
    impressao.FOTOGRAFIA->stretch = impressao.AjusteImagem;
    impressao.Imag->close();
    impressao.Imag->param(QStringLiteral("NUMERO")).setValue(Imag->field(QStringLiteral("NUMERO")).value());
    impressao.PageFooterBand1->enabled = false;
    impressao.TitleBand1->enabled = Cabecalho->isChecked();
    impressao.ChildBand1->enabled = Cabecalho->isChecked();
    impressao.Preview();
}
