#pragma once

#include <QStringList>
#include <QWidget>

class QFormLayout;
class QLabel;
class QToolButton;

namespace morven {

class DataSource;
class DBEdit;
class DBGrid;
class DBNavigator;

// The body shared by the small registers: a tool bar (New, Cancel, Save,
// Exit), an optional code box, the name box, a grid and a navigator with
// first, previous, next and last.
class RegisterForm : public QWidget {
    Q_OBJECT

  public:
    struct Options {
        bool codeBox = true;
        int nameLength = 0;  // 0: the column's length
        QString nameLabel = QStringLiteral("Nome");
        QString nameBoxName = QStringLiteral("DBEdit2");
        QStringList buttonNames = {QStringLiteral("ToolButton6"), QStringLiteral("ToolButton7"),
                                   QStringLiteral("ToolButton8"), QStringLiteral("ToolButton9")};
        QStringList hints = {QStringLiteral("Novo"), QStringLiteral("Cancelar"),
                             QStringLiteral("Salvar"), QStringLiteral("Sair")};
        QStringList gridFields = {QStringLiteral("Nome")};
        QStringList gridTitles = {QStringLiteral("Nome")};
        bool navigator = true;

        // A name box of the given length and nothing else besides the code.
        static Options nameOnly(int length) {
            Options o;
            o.nameLength = length;
            return o;
        }
    };

    RegisterForm(DataSource* source, const Options& options, QWidget* parent = nullptr);

    QToolButton* newButton() const { return buttons_[0]; }
    QToolButton* cancelButton() const { return buttons_[1]; }
    QToolButton* saveButton() const { return buttons_[2]; }
    QToolButton* exitButton() const { return buttons_[3]; }
    DBEdit* codeBox() const { return code_; }
    DBEdit* nameBox() const { return name_; }
    DBGrid* grid() const { return grid_; }
    DBNavigator* navigator() const { return navigator_; }
    // Extra controls go between the name box and the grid.
    void addRow(const QString& label, QWidget* control);

  private:
    QList<QToolButton*> buttons_;
    DBEdit* code_ = nullptr;
    DBEdit* name_ = nullptr;
    DBGrid* grid_ = nullptr;
    DBNavigator* navigator_ = nullptr;
    QFormLayout* fields_ = nullptr;
};

}  // namespace morven
