// "Ficha de Encaminhamento Referência": the referral of the attendance to another unit
// (vital signs at referral, regulation requests, transport, medicines in use) and any
// number of complementary referrals, each printed as the two-page referral sheet.
#pragma once

#include <QDialog>

#include "platform/report/CompositeReport.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TFichaReferencia;
class TFichaReferencia2;
namespace db {
class DataSet;
class DataSource;
}  // namespace db

class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
    ~TForm3() override;

    // The form kept with `dono`, made on first use, shown for the attendance.
    static TForm3& Da(QWidget& dono);
    int Mostra(int codigocps);

    int CODIGOCPS = 0;
    QString complementar = QStringLiteral("N");   // the mode of the last print

    QTabWidget* PageControl1;
    QWidget *TabPrincipal, *TabComplementar;
    db::DataSet *CpsObs, *Referencias;
    db::DataSource *xCpsObs, *xReferencias;
    QPlainTextEdit *MemoAntibioticos, *MemoMedicamentos;
    QPushButton *Tela, *Fechar;
    QPushButton *Incluir, *Alterar, *Excluir, *Confirmar, *Cancelar, *Primeiro, *Anterior, *Proximo, *Ultimo,
        *ImprimirReferencia;
    QLabel* Estado;

    TFichaReferencia& Pagina1();
    TFichaReferencia2& Pagina2();
    report::CompositeReport Composto;

    void TelaClick();
    void FecharClick();
    void ImprimirReferenciaClick();
    void AbreComplementares();
    void AtualizaBotoes();

private:
    void Imprime(int id);
    std::unique_ptr<TFichaReferencia> pagina1_;
    std::unique_ptr<TFichaReferencia2> pagina2_;
};
