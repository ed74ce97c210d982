// "Evolução Médica UTI": the intensive-care evolution form as a window of captions and
// boxes bound to nothing; its commands do nothing yet and nothing is read or stored.
#pragma once

#include <QWidget>

class Tficha_evolucaouti : public QWidget {
    Q_OBJECT
public:
    explicit Tficha_evolucaouti(QWidget* parent = nullptr);
};
