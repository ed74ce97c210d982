// The desk with the prescription and template pages, over a fresh images database as
// well, and stand-ins for the print forms that record what they were given.
#pragma once

#include <QImage>
#include <optional>
#include <vector>

#include "MesaFixture.h"
#include "consultation/xGanchosReceitas.h"

namespace report {
class Report;
}

namespace receitastest {

class ReceitasTest : public mesatest::MesaTest {
protected:
    void SetUp() override;
    void TearDown() override;
    QString configIni() const override;
    // The attendance rules and those of the attendance's details (the prescription items).
    void ligaRegras() override;

    db::Database& imagens();
    // An image row of the images database under `tipo`; returns its NUMERO.
    int imagem(const QString& tipo, const QByteArray& conteudo, const QString& codigo = QStringLiteral("S"));
    // A small JPEG whose single colour tells which one it is.
    static QByteArray jpeg(QRgb cor);
    // The desk on the attendance, the record page "Receitas" on screen.
    TCad_CPSMed& mesaNasReceitas();
    // The desk on "Receitas" / "Cadastro".
    TCad_CPSMed& mesaNoCadastro();
    // A document of the attendance written by the logged user; returns its INDICE.
    int documento(const QString& titulo, const QByteArray& texto, const QVariantMap& colunas = {});
    // A user.ini key of the workstation.
    void escreveUserIni(const QString& secao, const QString& chave, const QString& valor);

    // What the stand-ins were given, in call order.
    struct Receita {
        std::optional<MedidasReceita> medidas;
        bool direto = false;
    };
    std::vector<Receita> receitas;
    std::vector<bool> receitasA4;
    std::vector<FotosLaudo> laudos;
    std::vector<ValoresReceitaOculos> oculos;
    struct Termo {
        int indice = 0, codigopac = 0;
        bool direto = false;
    };
    std::vector<Termo> termos;
    void ligaImpressoes();

    // The desk's own document prints captured instead of printed: what printed, in order.
    struct Impressao {
        report::Report* relatorio = nullptr;
        QString titulo, texto;   // the layout's title, pdftotext of its pages
        bool direto = false;
    };
    std::vector<Impressao> impressoes;
    void capturaImpressoes();

    int codigocps = 0;

private:
    GanchosReceitas ganchosReceitasAntes_;
    std::function<void(report::Report&, bool)> saidaAntes_;
};

}  // namespace receitastest
