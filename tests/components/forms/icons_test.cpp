#include "components/forms/icons.h"

#include "platform/error.h"
#include "support/paths.h"

TEST(Icons, EveryDrawingIsBuiltInAndRendersAtHighDensity)
{
    const QFileInfoList files = QDir(SourcePath("src/components/forms/icons")).entryInfoList({"*.svg"});
    ASSERT_FALSE(files.isEmpty());
    for (const QFileInfo& file : files) {
        const QImage picture = Icon(file.baseName()).pixmap({24, 24}, 2).toImage();
        QImage blank = picture;
        blank.fill(Qt::transparent);
        EXPECT_EQ(picture.width(), 48);
        EXPECT_FALSE(picture == blank) << file.baseName().toStdString();
    }
    EXPECT_THROW(Icon("unknown"), Error);
}
