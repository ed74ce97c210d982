// The named value labels of the exam request prints: made blank in a band and found
// again by name.
#pragma once

#include <QString>
#include <QtGlobal>
#include <map>

namespace report {
class Band;
class Label;
}  // namespace report

namespace solexame {

class ValoresNomeados {
public:
    // A blank Arial label named `nome` of `pontos` points in `estilo`, at (x, y) of the
    // band and `w` wide in pixels, 13 pixels high; kept under its name.
    report::Label* cria(report::Band& b, qreal x, qreal y, qreal w, const char* nome, qreal pontos, int estilo);
    // Keeps `l` under its name.
    void guarda(report::Label* l);
    // The label of that name; nullptr when none.
    report::Label* busca(const QString& nome) const;

private:
    std::map<QString, report::Label*> porNome_;
};

}  // namespace solexame
