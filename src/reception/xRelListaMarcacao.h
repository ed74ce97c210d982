// The common part of the appointment lists: the frame, the caller's selection (a
// condition over the appointment table named `Marcacao`, with its named parameters, and
// an order), the professional and date groups, the column headings over the detail and
// the company's two report colours.
#pragma once

#include <QColor>
#include <QDate>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <vector>

#include "reception/xRelMarcacaoMoldura.h"

class TDados;

namespace db {
class DataSet;
}
namespace report {
class Label;
class Shape;
class TextControl;
}  // namespace report

class TRelListaMarcacao : public TRelMolduraMarcacao {
public:
    ~TRelListaMarcacao() override;

    // The rows of `condicao` (values bound from `parametros`) in `ordem` (empty: the
    // report's own order); the period for the header.
    void Prepara(const QString& condicao, const QVariantMap& parametros, const QDate& inicio, const QDate& fim,
                 const QString& ordem = {});

    db::DataSet* Query1;

protected:
    // `selecao` holds %1 for the condition and %2 for the order.
    TRelListaMarcacao(TDados& dados, const QString& titulo, const QString& nome, bool paisagem, const char* selecao,
                      const QString& ordemPadrao);

    struct Coluna {
        const char* titulo;
        qreal x, largura;
        const char* campo;     // null: the text comes from `texto`
        const char* mascara = nullptr;
        bool varias = false;   // a text of several lines: the row grows with it
    };
    // A group on the professional ("Profissional:" name and group name), each one on a
    // new page when asked.
    report::GroupBand* GrupoProfissional(const QString& rotulo, bool novaPagina);
    report::GroupBand* GrupoData();
    // The headings (a child of `cabecalho`) and the detail of the columns; a column
    // without a field prints what `texto` gives for its index.
    report::Band* Detalhe(report::Band* cabecalho, const std::vector<Coluna>& colunas,
                          std::function<QString(int coluna)> texto);
    // Controls painted in the first or the second report colour before each print.
    std::vector<report::Shape*> formas1_, formas2_;
    std::vector<report::TextControl*> textos1_, textos2_;
    // Runs before each print after the colours and before the query opens.
    std::function<void()> antes;

    TDados& dados_;
    int contador_ = 0;

private:
    const char* selecao_;
    QString ordemPadrao_;
};
