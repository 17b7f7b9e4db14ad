#pragma once
// The document controller: owns the production being edited and the shared document
// state (stage scene, current layer, target container, trigger event, time, playing,
// waypoint-outline mode, file path). Exists once; everything else asks it. Links between
// parts of a design find their production through the design tree, not here.
// The user-dialog hooks do nothing here; the studio's derived manager provides them.

#include "framework/observers/ObserverRef.h"
#include "framework/observers/Subject.h"

#include <cstdint>
#include <memory>
#include <string>

class ActionScript;
class FileOutputStream;
class CompositeActor;
class DesignElement;
class ImageActor;
class ImageCycleActor;
class MarkerShapes;
class ObjInputStream;
class ObjOutputStream;
class Production;
class Scene;
class TWindow;
class Actor;

class ProductionManager : public Subject {
public:
    // Becomes the program's instance and clears the modified flag, unless a manager is
    // the instance already: the studio keeps one, and a second leaves it alone.
    ProductionManager();
    ~ProductionManager() override;
    ProductionManager(const ProductionManager&) = delete;
    ProductionManager& operator=(const ProductionManager&) = delete;

    // The one manager, or none before it is made and after it is gone.
    static ProductionManager* instance();

    virtual bool queryClose();
    virtual bool checkDesign();
    virtual void setStageSize(std::int16_t width, std::int16_t height);
    virtual void getStageSize(std::int16_t& width, std::int16_t& height);
    virtual Scene* getStage();
    virtual void attachStage(Scene* scene, CompositeActor* layer);
    // Answers the modified flag as it was at entry.
    virtual bool setStage(Scene* scene, CompositeActor* layer);
    virtual void restoreModified(Scene* scene, bool flag, CompositeActor* layer);
    virtual CompositeActor* getCurrentLayer();
    virtual void setCurrentLayer(CompositeActor* layer);
    virtual void stageRefreshHook();
    virtual void performAction(ActionScript* action);
    virtual void* getPointer();
    virtual void setPointer(void* pointer);
    virtual std::int32_t getCurrentTime();
    virtual void setCurrentTime(std::int32_t milliseconds);
    // Answers the modified flag as it was at entry.
    virtual bool applyCurrentTime(std::int32_t milliseconds);
    virtual void restoreModified(std::int32_t milliseconds, bool flag);
    virtual void setTriggerEvent(std::int32_t code);
    virtual std::int32_t getTriggerEvent();
    // The target container, or the stage scene when none is set.
    virtual DesignElement* getTargetContainer();
    virtual void setTargetContainer(DesignElement* element);
    virtual void applyViewSettings(Scene* scene);
    virtual Production* getProduction();
    // Takes ownership of production (or none).
    virtual void replaceProduction(Production* production);
    // Takes ownership of production and discards the undo history; answers the modified
    // flag as it was at entry.
    virtual bool setProduction(Production* production, std::int16_t& width, std::int16_t& height);
    virtual void afterProductionSet(Production* production, bool flag);
    // Answers whether every file was written (the old file is kept otherwise).
    virtual bool saveDocument(bool withPresentation);
    virtual void ensureMediaFolders();
    // Answers whether the file was written; the old file is kept otherwise.
    virtual bool saveFile(const std::string& basePath, std::uint32_t magic);
    virtual bool openDocument();
    virtual bool openFile(const std::string& basePath, std::uint32_t magic, bool showMessages);
    // The design's path is native (UTF-8, as the file dialog gives it), as are the paths
    // that saveFile and openFile take.
    virtual void setFilePath(const std::string& path);
    virtual std::string getFilePath();
    // A new production with one scene "布景 1", not kept: the caller passes it to replaceProduction.
    virtual Production* newProduction();
    virtual void setWaypointOutlineMode(std::int32_t mode);
    virtual int waypointOutlineHidden();
    virtual void setPlaying(bool playing);
    virtual bool isPlaying();
    // The stage hook, then the stage step.
    virtual void refreshStage();
    // The state the stage shows, computed in this one place: the stage scene reset, its
    // scripts for the shown event collected and advanced to the current time; the
    // modified flag kept. A design change, an event change, an undo or redo and a seek
    // end here. While a hold is open the step waits for the last hold's end.
    virtual void stepStage();
    // Opens (true) or closes a hold on the stage step, for bulk steps that announce many
    // changes; closing the last one steps once when a step was asked for meanwhile.
    void holdStageStep(bool hold);
    virtual void removeScene(Scene* scene);
    virtual void readHeader(ObjInputStream& in);
    // Answers the file offset of the end-offset placeholder (0 when not writing a file).
    virtual long writeHeader(ObjOutputStream& out);
    // 1 when a colour was chosen and stored in colour; the base answers 2 (cancel).
    virtual int chooseColour(TWindow* window, std::uint32_t& colour);
    virtual void createLink(Actor* actor, bool sceneLink);
    virtual void editLink(Actor* actor);
    virtual void removeLink(Actor* actor);
    virtual void showPresentationManager();
    virtual void showStatusText(const std::string& text);
    virtual int editImageDetails(TWindow* window, ImageActor* actor, int value);
    virtual int newImageCycler(TWindow* window, ImageCycleActor* actor);
    virtual int imageCycleQuery();
    virtual std::int16_t minimumReadableVersion();

    MarkerShapes* markerShapes() const { return markerShapes_.get(); }

    // The design header's word this writer puts in a file of the version: a mark of the
    // writer with the version in the low byte. The trailer is the checksum of the bytes before it.
    static std::uint32_t headerWordFor(std::int16_t version);

protected:
    // The workers behind saveFile and openFile, on a full path.
    bool saveFullPath(const std::string& path, std::uint32_t magic);
    bool openFullPath(const std::string& path, std::uint32_t magic, bool showMessages);
    // The file stream a save writes into (a test replaces it to simulate a full disk).
    virtual FileOutputStream* makeFileOutputStream(const std::string& path);

private:
    Production* production_ = nullptr;
    // The stage scene, current layer and target container are observed, so that none of
    // them is used after its element went away.
    ObserverRef stageScene_;
    ObserverRef currentLayer_;
    ObserverRef targetContainer_;
    std::int32_t triggerEvent_ = 6;
    void* pointer_ = nullptr;
    std::string filePath_;
    std::int32_t currentTime_ = 0;
    std::int32_t waypointOutlineMode_ = 2;
    bool playing_ = false;
    int stepHolds_ = 0;
    bool stepPending_ = false;
    bool stepping_ = false;
    std::unique_ptr<MarkerShapes> markerShapes_;

    // What readHeader found, checked against the rest of the file.
    std::uint32_t headerWord_ = 0;
    std::int32_t headerEndOffset_ = 0;
};

// One hold on the stage step of the manager (if any) for the scope's lifetime.
class StageStepHold {
public:
    StageStepHold();
    ~StageStepHold();
    StageStepHold(const StageStepHold&) = delete;
    StageStepHold& operator=(const StageStepHold&) = delete;

private:
    ProductionManager* manager_;
};
