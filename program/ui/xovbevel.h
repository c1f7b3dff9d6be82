// The program's bevel: a grey line over white.
#pragma once

#include <QFrame>

class TXovBevel : public QFrame {
    Q_OBJECT

public:
    explicit TXovBevel(QWidget* Parent = nullptr);

protected:
    void paintEvent(QPaintEvent* Event) override;
};
