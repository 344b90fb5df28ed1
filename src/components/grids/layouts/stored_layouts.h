#pragma once

// The rows of GER_GRID_USUARIO that one user has for one view of one window, told apart by their number.

#include "components/grids/language.h"
#include "platform/data/provider.h"

inline constexpr int DefaultLayout = 0;
inline constexpr Bilingual DefaultLayoutDescription{"CONFIGURAÇÃO PADRÃO", "CONFIGURACIÓN PATRÓN"};

class StoredLayouts
{
public:
    struct Entry
    {
        int number = 0;
        QString description;
    };

    StoredLayouts(Database& database, int user, const QString& form, const QString& view);

    int User() const { return m_user; }
    /// These two in upper case, as they are stored.
    const QString& Form() const { return m_form; }
    const QString& View() const { return m_view; }

    /// By number.
    QList<Entry> List() const;
    /// Nothing when there is no such row.
    std::optional<QByteArray> Read(int number) const;
    /// Replaces the whole row, all or nothing.
    void Write(const Entry& entry, const QByteArray& layout) const;
    /// Replaces only the layout, and only if the row exists.
    void Update(int number, const QByteArray& layout) const;
    /// For a dataset that maintains the rows.
    Provider Rows() const;

private:
    Parameters Key(int number = DefaultLayout) const;

    Database& m_database;
    int m_user;
    QString m_form;
    QString m_view;
};
